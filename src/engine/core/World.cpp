/*
 * Owns a world's game objects and drives them from creation to destruction. Objects and copies
 * begin staged, linked but silent; adoption marks a subtree live, and working out its activity
 * runs Awake and OnEnable. Enabling a component lists it for its per-frame callbacks and queues
 * its Start, and a dispatch skips entries that have not started. Destroy requests wait in queues
 * for the flush, which disables, runs OnDestroy, unlinks and frees, in that order. Callbacks can
 * re-enter this code, so state flags are set before they run.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace gw {

namespace {
// Indices into lists_, dirty_, iterating_ and each component's listIndex_; kBits must keep the
// same order, since AddToLists picks the bit by list index.
constexpr int kUpdate = 0, kFixed = 1, kLate = 2;
constexpr uint8_t kBits[3] = {kHasUpdate, kHasFixedUpdate, kHasLateUpdate};
}  // namespace

// Keeps a reference to `time`, not a copy, so it must outlive the world: delayed destroys read the
// current game time through it.
World::World(const Time& time, Run* run) : time_(time), run_(run) {}

// Clearing in the destructor body lets OnDisable and OnDestroy run while the scheduler, the
// sequences and the slot table still exist.
World::~World() { Clear(); }

// ---- creation ----------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, bool live) {
  auto owned = std::make_unique<GameObject>();
  GameObject& go = *owned;
  go.world_ = this;
  go.name_ = std::move(name);
  go.live_ = live;
  go.slots_ = &slots_;
  go.slot_ = slots_.Allocate(&go);
  go.generation_ = slots_.GenerationOf(go.slot_);
  // Position in objects_, kept current by ReleaseTree so that an object can be removed without a
  // search. References to the object survive growth of the vector, which holds only pointers.
  go.storeIndex_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(owned));
  auto t = std::make_unique<Transform>();
  go.transform_ = t.get();
  go.Attach(std::move(t), ClassOf<Transform>());
  return go;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  // Made staged and then adopted, so that it becomes active by the same path as loaded and copied
  // objects.
  GameObject& go = NewObject(std::move(name), false);
  Adopt(go, parent);
  return go;
}

GameObject& World::CreateStaged(std::string name, Transform* parent) {
  GameObject& go = NewObject(std::move(name), false);
  if (parent) {
    // No MarkMoved is needed: a new transform starts stale, so its first pose read already takes
    // the parent into account.
    go.transform_->parent_ = parent;
    NoteNewParent();
    parent->children_.push_back(go.transform_);
  }
  return go;
}

void World::Adopt(GameObject& root, Transform* parent) {
  // A staged root that already has a parent keeps it, and `parent` is then ignored. MarkMoved
  // drops a world pose that may have been cached while the object had no parent.
  if (parent && !root.transform_->parent_) {
    root.transform_->parent_ = parent;
    NoteNewParent();
    parent->children_.push_back(root.transform_);
    root.transform_->MarkMoved();
  }
  AdoptAll({&root});
}

void World::AdoptAll(const std::vector<GameObject*>& stagedRoots) {
  // Mark the subtrees live first so that Awake of one root can find the others.
  std::vector<GameObject*> all;
  auto markLive = [&](auto& self, GameObject& o) -> void {
    o.live_ = true;
    all.push_back(&o);
    for (Transform* c : o.transform_->children_) self(self, c->GetGameObject());
  };
  for (GameObject* r : stagedRoots) {
    // Only parentless objects join the scene roots, in the order of the batch; that order is what
    // Find and InTreeOrder follow.
    if (!r->transform_->parent_) roots_.push_back(r);
    markLive(markLive, *r);
  }
  ++adoptDepth_;
  for (GameObject* r : stagedRoots) {
    // Under an inactive parent nothing wakes now; the subtree gets its Awake when RefreshActivity
    // later reaches it from that parent.
    bool parentActive =
        !r->transform_->parent_ || r->transform_->parent_->GetGameObject().activeInHierarchy_;
    RefreshActivity(*r, parentActive);
  }
  --adoptDepth_;
}

GameObject& World::CopyStaged(const GameObject& original, bool cloneSuffix) {
  RemapTable table;
  GameObject& copy = NewObject(cloneSuffix ? original.name_ + "(Clone)" : original.name_, false);
  // The table must be complete before any ref is remapped, because a field may point at an object
  // that is copied later, such as a following sibling.
  CopyTree(original, copy, table);
  // Refs that pointed inside the original subtree now point at the copies.
  for (auto& [from, to] : table) {
    (void)from;
    auto* c = dynamic_cast<Component*>(to);
    // The table also holds game objects, which the cast filters out. Transforms are skipped
    // because CopyTree sets their pose and links itself.
    if (!c || c == c->gameObject_->transform_) continue;
    for (const FieldInfo* f : c->class_->AllFields()) f->Remap(c, table);
  }
  return copy;
}

void World::CopyTree(const GameObject& from, GameObject& to, RemapTable& table) {
  to.tag_ = from.tag_;
  to.layer_ = from.layer_;
  to.activeSelf_ = from.activeSelf_;
  Transform& ft = *from.transform_;
  Transform& tt = *to.transform_;
  // Written straight to the fields, so the scale counter and the stale mark, which the setters
  // would handle, have to be updated by hand below.
  tt.localPosition_ = ft.localPosition_;
  tt.localRotation_ = ft.localRotation_;
  tt.localScale_ = ft.localScale_;
  NoteNewScale();
  tt.MarkMoved();
  table[&from] = &to;
  table[&ft] = &tt;
  for (auto& c : from.components_) {
    // NewObject has already given the copy its own transform, so only the other components are
    // made anew.
    if (c.get() == from.transform_ || c->destroyed_) continue;
    const ClassInfo& info = *c->class_;
    if (!info.CanCreate()) {
      Log::Warning("Instantiate: component {} of {} cannot be copied", info.Name(), from.name_);
      continue;
    }
    std::unique_ptr<Component> made = info.Create();
    for (const FieldInfo* f : info.AllFields()) f->Copy(c.get(), made.get());
    // Set directly and before Attach, so no enable callback results; Activate reads the flag once
    // the copy is adopted.
    made->enabled_ = c->enabled_;
    Component& copy = to.Attach(std::move(made), info);
    table[c.get()] = &copy;
  }
  for (Transform* child : ft.children_) {
    GameObject& cc = NewObject(child->GetGameObject().name_, false);
    // Linked before the recursion, so children are appended in the original's order. They keep
    // their plain names; only the top copy can get the suffix.
    cc.transform_->parent_ = &tt;
    NoteNewParent();
    tt.children_.push_back(cc.transform_);
    CopyTree(child->GetGameObject(), cc, table);
  }
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  // The copy is finished before it is linked. If `parent` lies inside `original`, linking first
  // would make the walk over the children meet its own growing copy.
  GameObject& copy = CopyStaged(original, true);
  if (parent) {
    copy.transform_->parent_ = parent;
    NoteNewParent();
    parent->children_.push_back(copy.transform_);
    copy.transform_->MarkMoved();
  }
  AdoptAll({&copy});
  return copy;
}

GameObject& World::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
  GameObject& copy = CopyStaged(original, true);
  if (parent) {
    copy.transform_->parent_ = parent;
    NoteNewParent();
    parent->children_.push_back(copy.transform_);
    copy.transform_->MarkMoved();
  }
  // Set after linking, because a world pose depends on the parent, and before adoption, so that
  // Awake and OnEnable already see the final pose.
  copy.transform_->SetPositionAndRotation(position, rotation);
  AdoptAll({&copy});
  return copy;
}

// ---- lifecycle ---------------------------------------------------------------------------

void World::OnAttached(Component& c) {
  GameObject& go = *c.gameObject_;
  // On a staged or inactive object nothing runs yet; RefreshActivity activates the component when
  // the object becomes active.
  if (go.live_ && go.activeInHierarchy_) Activate(c);
}

void World::OnActiveChanged(GameObject& go) {
  // A staged object only keeps its new activeSelf_, which AdoptAll takes into account later.
  if (!go.live_) return;
  Transform* p = go.transform_->parent_;
  RefreshActivity(go, !p || p->GetGameObject().activeInHierarchy_);
}

void World::OnEnabledChanged(Component& c) {
  GameObject& go = *c.gameObject_;
  if (!go.live_ || !go.activeInHierarchy_ || c.destroyed_) return;
  // Comparing the wanted state (enabled_) with the actual one (live_) makes repeated writes
  // harmless. A component may not be awake yet when an earlier component's Awake enables it;
  // Activate then runs its Awake first, and the loop in RefreshActivity later finds nothing left
  // to do.
  if (c.enabled_ && !c.live_) {
    if (!c.awoken_) {
      Activate(c);
    } else {
      Enable(c);
    }
  } else if (!c.enabled_ && c.live_) {
    Disable(c);
  }
}

void World::RefreshActivity(GameObject& go, bool parentActive) {
  // activeSelf_ is left alone when a parent is hidden. A child with activeSelf_ true gets false
  // here while its parent is off, and true again when the parent returns.
  bool active = go.live_ && !go.destroyed_ && go.activeSelf_ && parentActive;
  if (active != go.activeInHierarchy_) {
    go.activeInHierarchy_ = active;
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < go.components_.size(); ++i) {
      Component& c = *go.components_[i];
      if (c.destroyed_) continue;
      if (active) {
        if (!go.activeInHierarchy_) break;  // an earlier Awake/OnEnable hid the object again
        Activate(c);
      } else {
        if (go.activeInHierarchy_) break;
        if (c.live_) Disable(c);
        // Sequences stop with their object, as if the object had never run them.
        if (c.hasSequences_) sequences_.StopOwnedBy(c);
      }
    }
  }
  // Children: a snapshot, since callbacks may re-parent or destroy them.
  std::vector<Ref<GameObject>> kids;
  // The children are visited even if this object did not change. They receive its current flag
  // rather than the value computed above, as a callback may have switched it meanwhile.
  kids.reserve(go.transform_->children_.size());
  for (Transform* t : go.transform_->children_) kids.emplace_back(&t->GetGameObject());
  for (auto& k : kids)
    if (GameObject* child = k.Get(); child && child->transform_->parent_ == go.transform_)
      RefreshActivity(*child, go.activeInHierarchy_);
}

void World::Activate(Component& c) {
  if (!c.awoken_) {
    // Set before the call, so that an Awake which toggles its own component cannot run a second
    // time. Awake also runs on disabled components.
    c.awoken_ = true;
    c.Awake();
  }
  // All conditions are read after Awake, which may have disabled, enabled or destroyed the
  // component or hidden its object.
  if (c.enabled_ && !c.live_ && !c.destroyed_ && c.gameObject_->activeInHierarchy_) Enable(c);
}

void World::Enable(Component& c) {
  // State and lists are settled before OnEnable, so a component that disables itself there is
  // taken out again correctly. The Start entry is added on each enable until Start has run.
  c.live_ = true;
  AddToLists(c);
  if (!c.started_) pendingStart_.emplace_back(&c);
  c.OnEnable();
}

void World::Disable(Component& c) {
  c.live_ = false;
  RemoveFromLists(c);
  c.OnDisable();
}

void World::AddToLists(Component& c) {
  for (int w = 0; w < 3; ++w) {
    // A listIndex_ of -1 means not listed. Re-enabling appends at the end, so a component loses
    // its former place in the order; its started flag comes along, so it need not wait for Start
    // again.
    if (!(c.callbacks_ & kBits[w]) || c.listIndex_[w] >= 0) continue;
    c.listIndex_[w] = static_cast<int>(lists_[w].size());
    lists_[w].push_back({&c, c.started_});
  }
}

void World::RemoveFromLists(Component& c) {
  for (int w = 0; w < 3; ++w) {
    int i = c.listIndex_[w];
    if (i < 0) continue;
    // The hole is closed by the next dispatch: compacting here would make removing n
    // components cost n passes over the list.
    lists_[w][i] = {nullptr, false};
    c.listIndex_[w] = -1;
    dirty_[w] = true;
  }
}

void World::CompactList(int w) {
  if (!dirty_[w]) return;
  auto& list = lists_[w];
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].component) continue;
    // Keeps the order and rewrites the back indices: from [A, null, C], C moves from 2 to 1 and
    // the list shrinks to two entries.
    list[i].component->listIndex_[w] = static_cast<int>(out);
    list[out++] = list[i];
  }
  list.resize(out);
  dirty_[w] = false;
}

void World::RunPendingStarts() {
  // Start may enable more components; they start in the same pass.
  for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
    // Swapped out because Start may append to the queue. After 64 rounds the rest stays queued for
    // the next call, so components that keep creating others cannot hang the frame.
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& r : batch) {
      Component* c = r.Get();
      // Skips repeated entries, left by disabling and re-enabling before Start, and components
      // that are disabled now; enabling those queues them again.
      if (!c || c->started_ || !c->live_) continue;
      c->started_ = true;
      for (int w = 0; w < 3; ++w) {
        if (c->listIndex_[w] >= 0) lists_[w][c->listIndex_[w]].started = true;
      }
      c->Start();
    }
  }
}

void World::Dispatch(int w, void (Component::*fn)()) {
  // A nested pass over the same list must not compact, as that would shift entries under the outer
  // loop.
  if (!iterating_[w]) CompactList(w);
  auto& list = lists_[w];
  ++iterating_[w];
  // Components added during the pass have not started yet, so they wait for the next frame.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    // Copied by value, because a callback may append to the list and move its storage.
    const Listed entry = list[i];
    if (entry.started) (entry.component->*fn)();
  }
  --iterating_[w];
}

void World::DispatchFixedUpdate() { Dispatch(kFixed, &Component::FixedUpdate); }
void World::DispatchUpdate() { Dispatch(kUpdate, &Component::Update); }
void World::DispatchLateUpdate() { Dispatch(kLate, &Component::LateUpdate); }

// ---- destruction -------------------------------------------------------------------------

void World::Destroy(GameObject& go, float delay) {
  if (go.destroyed_) return;
  if (delay > 0) {
    delayed_.push_back({time_.time + delay, Ref<GameObject>(&go), {}});
    return;
  }
  if (go.pendingDestroy_) return;
  // Further requests before the flush are dropped, so an object is queued once.
  go.pendingDestroy_ = true;
  pendingDestroy_.emplace_back(&go);
}

void World::Destroy(Component& c, float delay) {
  if (c.destroyed_) return;
  // The transform lives as long as its object: hierarchy, activity and destruction all go through
  // it.
  if (&c == c.gameObject_->transform_) {
    Log::Error("Can't destroy Transform component of {}", c.gameObject_->name_);
    return;
  }
  if (delay > 0) {
    delayed_.push_back({time_.time + delay, {}, Ref<Component>(&c)});
    return;
  }
  pendingComponentDestroy_.emplace_back(&c);
}

void World::FlushDestroys() {
  if (!delayed_.empty()) {
    const double now = time_.time;
    std::vector<Delayed> due;
    // Requests still in the future stay in front. At time 5, due times 4, 7 and 5 leave 7 in the
    // list and hand over 4 and 5 in their old order.
    auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                       [&](const Delayed& d) { return d.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(delayed_.end()));
    delayed_.erase(split, delayed_.end());
    for (auto& d : due) {
      if (GameObject* go = d.object.Get()) Destroy(*go);
      if (Component* c = d.component.Get()) Destroy(*c);
    }
  }
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
    // Moved to a local first, since OnDestroy may append to the member; the loop then takes those
    // additions in another round.
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& r : comps)
      if (Component* c = r.Get()) DestroyImmediate(*c);
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& r : objs)
      if (GameObject* go = r.Get()) DestroyImmediate(*go);
  }
}

void World::DestroyImmediate(Component& c) {
  if (c.destroyed_) return;
  if (&c == c.gameObject_->transform_) {
    Log::Error("Can't destroy Transform component of {}", c.gameObject_->name_);
    return;
  }
  if (c.live_) Disable(c);
  c.destroyed_ = true;
  if (c.hasSequences_) sequences_.StopOwnedBy(c);
  // A component that never woke gets no OnDestroy, so the two calls stay paired.
  if (c.awoken_) c.OnDestroy();
  GameObject& go = *c.gameObject_;
  slots_.Release(c.slot_);
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](auto& p) { return p.get() == &c; });
  // Frees the component, so `c` must not be used from here on; the owner was fetched beforehand
  // for that reason.
  if (it != go.components_.end()) go.components_.erase(it);
  go.NoteCallbacks();
}

void World::DestroyImmediate(GameObject& go) {
  if (go.destroyed_) return;
  // The whole subtree is disabled first (OnDisable), then OnDestroy runs, children first.
  DestroyTree(go);
  // Unlinked only after the callbacks, which can still see the parent, but before the release,
  // which would otherwise leave the parent pointing at freed memory.
  DetachFromParent(go);
  ReleaseTree(go);
}

void World::DestroyTree(GameObject& go) {
  // Set first, so that RefreshActivity works out inactive for this object and through it disables
  // the whole subtree before any OnDestroy. Memory is kept until ReleaseTree.
  go.destroyed_ = true;
  if (go.activeInHierarchy_) RefreshActivity(go, false);
  std::vector<Transform*> kids = go.transform_->children_;
  for (Transform* t : kids) DestroyTree(t->GetGameObject());
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.destroyed_) continue;
    if (c.live_) Disable(c);
    c.destroyed_ = true;
    if (c.hasSequences_) sequences_.StopOwnedBy(c);
    if (c.awoken_) c.OnDestroy();
  }
}

void World::DetachFromParent(GameObject& go) {
  if (Transform* p = go.transform_->parent_) {
    std::erase(p->children_, go.transform_);
    go.transform_->parent_ = nullptr;
    NoteNewParent();
    go.transform_->MarkMoved();
  } else {
    std::erase(roots_, &go);
  }
}

void World::ReleaseTree(GameObject& go) {
  for (Transform* t : go.transform_->children_) {
    t->parent_ = nullptr;
    NoteNewParent();
    ReleaseTree(t->GetGameObject());
  }
  go.transform_->children_.clear();
  for (auto& c : go.components_) slots_.Release(c->slot_);
  slots_.Release(go.slot_);
  // Swap-remove from the store; the object and its components are freed here.
  int i = go.storeIndex_;
  // The index is read after the children are gone, because each release may have moved this
  // object. Releasing B from [A, B, C, D] puts D at 1 and updates its index.
  std::unique_ptr<GameObject> owned = std::move(objects_[i]);
  if (i != static_cast<int>(objects_.size()) - 1) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->storeIndex_ = i;
  }
  objects_.pop_back();
}

void World::DontDestroyOnLoad(GameObject& go) {
  Transform& root = go.transform_->Root();
  if (&root != go.transform_)
    Log::Warning("DontDestroyOnLoad only works for root objects; keeping {} with its root",
                 go.name_);
  // The flag goes on the root because DestroyRoots looks at roots only.
  root.GetGameObject().persistent_ = true;
}

void World::DestroyRoots(bool keepPersistent) {
  // The doomed roots leave the root list in one pass (erasing them one by one would cost
  // a scan of the list per root), then each is destroyed.
  std::vector<Ref<GameObject>> doomed;
  std::vector<GameObject*> kept;
  for (GameObject* r : roots_) {
    if (keepPersistent && r->persistent_)
      kept.push_back(r);
    else
      doomed.emplace_back(r);
  }
  roots_ = std::move(kept);
  for (auto& d : doomed) {
    GameObject* go = d.Get();
    // An earlier root's callbacks may already have destroyed this one.
    if (!go || go->destroyed_) continue;
    DestroyTree(*go);
    if (go->transform_->parent_) DetachFromParent(*go);  // re-parented by a callback
    std::erase(roots_, go);                              // or re-rooted by one
    ReleaseTree(*go);
  }
}

void World::UnloadScene() {
  DestroyRoots(true);
  // Destroys requested during the unload belong to the old scene too.
  FlushDestroys();
}

void World::Clear() {
  DestroyRoots(false);
  // Staged objects (templates, loads in progress) have no lifecycle; just free them.
  while (!objects_.empty()) {
    GameObject& go = *objects_.back();
    GameObject* top = &go;
    while (top->transform_->parent_) top = &top->transform_->parent_->GetGameObject();
    // Climbing to the top frees a staged tree as a whole, and each round removes at least one
    // object, so the loop ends.
    top->destroyed_ = true;
    DetachFromParent(*top);
    ReleaseTree(*top);
  }
  pendingStart_.clear();
  pendingDestroy_.clear();
  pendingComponentDestroy_.clear();
  delayed_.clear();
  scheduler_.Clear();
  sequences_.Clear();
}

// ---- lookups -----------------------------------------------------------------------------

bool World::InTreeOrder(const Component& a, const Component& b) const {
  const GameObject& oa = a.GetGameObject();
  const GameObject& ob = b.GetGameObject();
  if (&oa == &ob) {
    for (const auto& c : oa.Components()) {
      // The first of the two met in component order decides; a component does not come before
      // itself.
      if (c.get() == &a) return &a != &b;
      if (c.get() == &b) return false;
    }
    return false;
  }
  // Each object's chain from its root down to it.
  auto chain = [](const GameObject& o) {
    std::vector<const Transform*> up;
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) up.push_back(t);
    std::reverse(up.begin(), up.end());
    return up;
  };
  const std::vector<const Transform*> ca = chain(oa), cb = chain(ob);
  if (ca.front() != cb.front()) {
    // Different trees compare by their roots' positions. A root that is not in roots_, such as a
    // staged one, counts as after those that are.
    const auto ra = std::find(roots_.begin(), roots_.end(), &ca.front()->GetGameObject());
    const auto rb = std::find(roots_.begin(), roots_.end(), &cb.front()->GetGameObject());
    return ra < rb;
  }
  // Finds where the chains part. For R/A/X and R/B they part at index 1, so the order of A and B
  // among R's children decides.
  size_t i = 1;
  while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
  if (i == ca.size()) return true;  // `a` is above `b`
  if (i == cb.size()) return false;
  for (const Transform* c : ca[i - 1]->Children()) {
    if (c == ca[i]) return true;
    if (c == cb[i]) return false;
  }
  return false;
}

GameObject* World::Find(std::string_view name) const {
  // A path ("Canvas/Pause") finds by hierarchy, like FindPath, but only when active.
  if (name.find('/') != std::string_view::npos) {
    GameObject* go = FindPath(name);
    return go && go->activeInHierarchy_ ? go : nullptr;
  }
  GameObject* found = nullptr;
  // Inactive subtrees are skipped whole, and returning true ends the walk at the first match.
  VisitActive([&](GameObject& o) {
    if (o.name_ != name) return false;
    found = &o;
    return true;
  });
  return found;
}

GameObject* World::FindPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  // "Canvas/Pause/Button" splits into "Canvas" and "Pause/Button". When several roots share the
  // first name, the next is tried if the rest is not found under one.
  std::string_view head = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->name_ != head) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform_->Find(path.substr(slash + 1))) return &t->GetGameObject();
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  VisitActive([&](GameObject& o) {
    if (o.tag_ != tag) return false;
    found = &o;
    return true;
  });
  return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  VisitActive([&](GameObject& o) {
    if (o.tag_ == tag) out.push_back(&o);
    // Returning false keeps the walk going, so every active match is collected in scene order.
    return false;
  });
  return out;
}

}  // namespace gw
