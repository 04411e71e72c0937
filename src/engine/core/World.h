#pragma once
// The world: every object of the open scene and of the run, their lifecycle and the
// per-frame dispatch of Update, FixedUpdate and LateUpdate.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassOf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RemapTable.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Time.h"

namespace gw {

class Run;

class World {
 public:
  // `run` is the run that owns this world (Run makes its world with itself).
  explicit World(const Time& time, Run* run = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const Time& GetTime() const { return time_; }
  // The run this world belongs to: how components reach run-wide state and services.
  Run& GetRun() const { return *run_; }
  // The same, or nullptr for a scratch world that belongs to no run (the validator's, the
  // one a template is checked in): nothing in it is ever enabled.
  Run* RunIfAny() const { return run_; }
  Scheduler& GetScheduler() { return scheduler_; }
  SequenceRunner& Sequences() { return sequences_; }

  // A new live object, active, at the end of the roots (or under `parent`).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // A new object outside the live hierarchy: nothing of its lifecycle runs until Adopt.
  GameObject& CreateStaged(std::string name, Transform* parent = nullptr);
  // Puts a staged subtree into the live hierarchy (under `parent`, or as the last root) and
  // runs Awake / OnEnable for what is active.
  void Adopt(GameObject& stagedRoot, Transform* parent = nullptr);
  // Adopts several staged roots as one batch: every Awake/OnEnable runs after all are placed.
  void AdoptAll(const std::vector<GameObject*>& stagedRoots);

  // Deep copy of `original` and its children with their components' field values; refs
  // inside the copied subtree point at the copies, refs outside stay. Named "<name>(Clone)".
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  // The copy stays staged (no lifecycle): for loaders that adjust it before Adopt.
  GameObject& CopyStaged(const GameObject& original, bool cloneSuffix);

  // Destroyed at the end of the frame (or `delaySeconds` of game time later).
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component, float delaySeconds = 0);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  // Keeps a root object (and its children) across scene changes for the rest of the run.
  void DontDestroyOnLoad(GameObject& object);

  // First active object with exactly this name, in scene order.
  GameObject* Find(std::string_view name) const;
  // Object by a name path from the roots ("Canvas/PauseScreen"), active or not.
  GameObject* FindPath(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Whether a walk of the scene (roots in order, each object before its children, an
  // object's components in order) meets `a` before `b`.
  bool InTreeOrder(const Component& a, const Component& b) const;

  // Change counters of this world's objects, for caches that depend on them (the physics
  // sync): HierarchyVersion changes whenever a transform of this world gets a new parent (or
  // loses it), ScaleVersion whenever one gets a new local scale (while neither changes, no
  // LossyScale does), LayerVersion whenever an object changes its layer. Another world's
  // changes leave them as they are.
  uint32_t HierarchyVersion() const { return hierarchyVersion_; }
  uint32_t ScaleVersion() const { return scaleVersion_; }
  uint32_t LayerVersion() const { return layerVersion_; }

  const std::vector<GameObject*>& Roots() const { return roots_; }
  size_t ObjectCount() const { return objects_.size(); }
  SlotTable& Slots() { return slots_; }

  // Frame phases, in the order the run calls them.
  void RunPendingStarts();
  void DispatchFixedUpdate();
  void DispatchUpdate();
  void DispatchLateUpdate();
  void FlushDestroys();
  // Destroys every root that is not kept for the run.
  void UnloadScene();
  // Destroys everything.
  void Clear();

  // Lifecycle plumbing used by GameObject and Component.
  void OnActiveChanged(GameObject& object);
  void OnEnabledChanged(Component& component);
  void OnAttached(Component& component);

 private:
  friend class Transform;
  friend class GameObject;
  void NoteNewParent() { ++hierarchyVersion_; }
  void NoteNewScale() { ++scaleVersion_; }
  void NoteNewLayer() { ++layerVersion_; }
  void RefreshActivity(GameObject& object, bool parentActive);
  void Activate(Component& c);
  void Enable(Component& c);
  void Disable(Component& c);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void CompactList(int which);
  void Dispatch(int which, void (Component::*fn)());
  void DestroyTree(GameObject& object);
  void DestroyRoots(bool keepPersistent);
  void ReleaseTree(GameObject& object);
  void DetachFromParent(GameObject& object);
  GameObject& NewObject(std::string name, bool live);
  void CopyTree(const GameObject& from, GameObject& to, RemapTable& table);
  template <class F>
  bool VisitActive(F&& f) const;
  template <class F>
  static bool VisitTree(GameObject& o, bool includeInactive, F& f);

  const Time& time_;
  SlotTable slots_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  // Who gets FixedUpdate, Update and LateUpdate, in the order they were enabled. Whether
  // each has started is kept beside it, so a pass reads only the list and the components
  // it calls; a removed component leaves a null entry until the next pass compacts.
  struct Listed {
    Component* component;
    bool started;
  };
  std::vector<Listed> lists_[3];
  bool dirty_[3] = {false, false, false};
  int iterating_[3] = {0, 0, 0};
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  struct Delayed {
    double due;
    Ref<GameObject> object;
    Ref<Component> component;
  };
  std::vector<Delayed> delayed_;
  Scheduler scheduler_;
  Run* run_ = nullptr;
  SequenceRunner sequences_;
  int adoptDepth_ = 0;
  uint32_t hierarchyVersion_ = 1, scaleVersion_ = 1, layerVersion_ = 1;
};

// ---- templates ---------------------------------------------------------------------------

template <class F>
bool World::VisitTree(GameObject& o, bool includeInactive, F& f) {
  if (!includeInactive && !o.ActiveInHierarchy()) return false;
  if (f(o)) return true;
  for (Transform* c : o.GetTransform().Children())
    if (VisitTree(c->GetGameObject(), includeInactive, f)) return true;
  return false;
}

template <class F>
bool World::VisitActive(F&& f) const {
  for (GameObject* r : roots_)
    if (VisitTree(*r, false, f)) return true;
  return false;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  auto f = [&](GameObject& o) { return (found = o.GetComponent<T>()) != nullptr; };
  for (GameObject* r : roots_)
    if (VisitTree(*r, includeInactive, f)) break;
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  auto f = [&](GameObject& o) {
    for (T* t : o.GetComponents<T>()) out.push_back(t);
    return false;
  };
  for (GameObject* r : roots_) VisitTree(*r, includeInactive, f);
  return out;
}

template <class T>
T& GameObject::AddComponent() {
  return static_cast<T&>(Attach(std::make_unique<T>(), ClassOf<T>()));
}

}  // namespace gw
