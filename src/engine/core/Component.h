#pragma once
// Components: the pieces of behaviour and data attached to a GameObject.
//
// Lifecycle, in the order the world calls it:
//   Awake        once, when the object is first active in the hierarchy
//   OnEnable     each time the component becomes live (enabled and its object active)
//   Start        once, before the component's first Update
//   FixedUpdate  every fixed step (0.02 s of scaled time), then the physics step and contacts
//   Update       every frame
//   LateUpdate   every frame, after scheduled calls, sequences and animations
//   OnDisable    each time it stops being live
//   OnDestroy    once, when destroyed (only if it was awoken)
// A component overrides only what it uses; the world dispatches Update, FixedUpdate
// and LateUpdate only to classes that override them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace gw {

class GameObject;
class Transform;
class World;
class Run;
class ClassInfo;
class Collider;
struct Collision;
class Sequence;

// Which of the per-frame callbacks and contact messages a component's class overrides
// (what it does not override is not called).
enum CallbackBits : uint8_t {
  kHasUpdate = 1,
  kHasFixedUpdate = 2,
  kHasLateUpdate = 4,
  kHasTriggerEnter = 8,
  kHasTriggerStay = 16,
  kHasTriggerExit = 32,
  kHasCollisionEnter = 64,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  // The run this component's world belongs to (run-wide state: run.Get<T>()).
  Run& GetRun() const;
  const ClassInfo& Class() const { return *class_; }
  // Its class's type id (ClassInfo::Index()).
  uint32_t ClassIndex() const { return classIndex_; }
  // The object's name.
  const std::string& Name() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  // The CallbackBits of its class.
  uint8_t Callbacks() const { return callbacks_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // True while enabled and its object active in the hierarchy (OnEnable has run).
  bool IsActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Calls by name (operations registered for the class), in scaled game time.
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float delaySeconds, float periodSeconds);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;
  // Calls the operation on every component of this object that has it.
  void SendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = false);

  // Runs a timed sequence owned by this component; it stops when the component is
  // destroyed or its object deactivated. Returns an id for StopSequence.
  uint64_t StartSequence(Sequence sequence);
  void StopSequence(uint64_t id);
  void StopAllSequences();

  // Lifecycle; see the header comment.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}

 protected:
  // Once, when the component has joined its object (staged objects too, before any of the
  // lifecycle): a component whose service must exist before it is enabled asks for it here.
  virtual void Attached() {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  const ClassInfo* class_ = nullptr;
  uint32_t classIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroyed_ = false;
  // It once started a sequence: only such a component makes deactivating or destroying it
  // look through the world's running sequences (a level of thousands would look once each).
  bool hasSequences_ = false;
  uint8_t callbacks_ = 0;
  int listIndex_[3] = {-1, -1, -1};
};

// A component that can be switched on and off; the base of every game component.
class Behaviour : public Component {};

}  // namespace gw
