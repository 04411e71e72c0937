// Colliders of a staged scene, built into Bullet ahead of its opening (BulletWorld::Prepare).

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

using namespace bullet;

// ---- staged colliders --------------------------------------------------------------------

bool BulletWorld::Prepare(const std::vector<GameObject*>& roots, size_t budget) {
  if (!preparing_) {
    // The colliders that will join the world when the scene opens, and without a body:
    // enabled, on objects active in the staged tree, with no Rigidbody above them.
    preparing_ = true;
    prepareAt_ = 0;
    toPrepare_.clear();
    auto walk = [&](auto& self, GameObject& go, bool active, bool body) -> void {
      active = active && go.ActiveSelf();
      if (!active) return;
      body = body || go.GetComponent<Rigidbody>();
      if (!body)
        for (const auto& component : go.Components())
          if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->Enabled())
            toPrepare_.push_back(c);
      for (Transform* child : go.GetTransform().Children())
        self(self, child->GetGameObject(), active, body);
    };
    for (GameObject* root : roots) {
      Transform* parent = root->GetTransform().Parent();
      walk(walk, *root, !parent || parent->GetGameObject().ActiveInHierarchy(),
           parent && OwnerOf(*parent));
    }
    // Every slice samples the whole scene, so that the tree is balanced all along.
    std::vector<Collider*> order;
    order.reserve(toPrepare_.size());
    for (size_t i : BalancedOrder(toPrepare_.size())) order.push_back(toPrepare_[i]);
    toPrepare_.swap(order);
  }
  for (size_t n = 0; prepareAt_ < toPrepare_.size() && n < budget; ++n)
    PrepareOne(*toPrepare_[prepareAt_++]);
  return prepareAt_ == toPrepare_.size();
}

void BulletWorld::StageHidden(GameObject& root) {
  // The colliders that will join the world when `root` is switched on: enabled, on objects
  // active under it, with no Rigidbody above them, and not in the world already.
  std::vector<Collider*> found;
  auto walk = [&](auto& self, GameObject& go, bool body) -> void {
    body = body || go.GetComponent<Rigidbody>();
    if (!body)
      for (const auto& component : go.Components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->Enabled() && !c->entry_)
          found.push_back(c);
    for (Transform* child : go.GetTransform().Children())
      if (child->GetGameObject().ActiveSelf()) self(self, child->GetGameObject(), body);
  };
  Transform* parent = root.GetTransform().Parent();
  walk(walk, root, parent && OwnerOf(*parent));
  for (size_t i : BalancedOrder(found.size())) hiddenQueue_.emplace_back(found[i]);
}

bool BulletWorld::PrepareHidden(size_t budget) {
  if (hiddenQueue_.empty() && hiddenKeys_.empty()) return true;
  size_t n = 0;
  for (; hiddenAt_ < hiddenQueue_.size() && n < budget; ++hiddenAt_) {
    Collider* c = hiddenQueue_[hiddenAt_].Get();
    if (!c || c->entry_ || FindPrepared(*c)) continue;  // gone, switched on, or built
    ColliderEntry* e = PrepareOne(*c);
    e->hidden = true;
    e->ref = c;
    hiddenKeys_.push_back(c);
    ++n;
  }
  if (hiddenAt_ == hiddenQueue_.size()) {
    hiddenQueue_.clear();
    hiddenAt_ = 0;
  }
  // Entries taken over leave the list; those of colliders destroyed while hidden are dropped.
  for (size_t k = 0; k < budget && !hiddenKeys_.empty(); ++k) {
    if (sweepAt_ >= hiddenKeys_.size()) sweepAt_ = 0;
    const Collider* key = hiddenKeys_[sweepAt_];
    auto it = prepared_.find(key);
    if (it != prepared_.end() && it->second->hidden && it->second->ref.Get() == key) {
      ++sweepAt_;
      continue;
    }
    if (it != prepared_.end() && it->second->hidden) DropPreparedEntry(*it->second);
    hiddenKeys_[sweepAt_] = hiddenKeys_.back();
    hiddenKeys_.pop_back();
  }
  return hiddenQueue_.empty();
}

ColliderEntry* BulletWorld::FindPrepared(const Collider& c) {
  auto it = prepared_.find(&c);
  if (it == prepared_.end()) return nullptr;
  ColliderEntry& e = *it->second;
  if (!e.hidden || e.ref.Get() == &c) return &e;
  // Its collider was destroyed while hidden, and `c` took its place in memory.
  DropPreparedEntry(e);
  return nullptr;
}

void BulletWorld::DropPreparedEntry(ColliderEntry& e) {
  std::erase(preparedAwake_, &e);
  RetireObject(e);
  prepared_.erase(e.collider);
}

ColliderEntry* BulletWorld::PrepareOne(Collider& c) {
  if (auto it = prepared_.find(&c); it != prepared_.end()) return it->second.get();
  auto entry = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *entry;
  e.staged = true;
  e.collider = &c;
  e.transform = &c.GetTransform();
  e.gameObject = &c.GetGameObject();
  e.kind = c.Shape();
  Transform& t = *e.transform;
  const int layer = e.gameObject->Layer();
  e.synced = true;
  e.poseVersion = t.PoseVersion();
  e.settings = SettingsOf(c, e.kind, layer);
  const ShapeDesc shape = Describe(e.kind, e.settings, t.LossyScale());
  e.hierarchyVersion = scene_.HierarchyVersion();
  e.chainKey = ChainKey(t);
  e.bodiesGeneration = bodiesGeneration_;
  e.layer = LayerIndex(layer);
  e.friction = c.Friction();
  e.restitution = c.Bounciness();
  BuildCollider(e, c.IsTrigger() ? EntryMode::Trigger : EntryMode::Static, shape,
                {t.TransformPoint(c.Center()), t.Rotation()});
  preparedAwake_.push_back(&e);
  prepared_.emplace(&c, std::move(entry));
  return &e;
}

bool BulletWorld::TakePrepared(Collider& c) {
  if (!FindPrepared(c)) return false;
  auto it = prepared_.find(&c);
  std::unique_ptr<ColliderEntry> entry = std::move(it->second);
  prepared_.erase(it);
  preparedAwake_.clear();  // the scene is opening: the step settles what is still awake
  ColliderEntry& e = *entry;
  e.staged = false;
  e.hidden = false;
  Transform& t = *e.transform;
  // A hidden subtree may wait long for its switching on while objects elsewhere are made and
  // parented: what counts is that its own chain of parents is the same, still without a body.
  if (e.hierarchyVersion != scene_.HierarchyVersion() || e.bodiesGeneration != bodiesGeneration_) {
    if (ChainKey(t) == e.chainKey && !OwnerOf(t)) {
      e.hierarchyVersion = scene_.HierarchyVersion();
      e.bodiesGeneration = bodiesGeneration_;
    }
  }
  if (e.poseVersion != t.PoseVersion() || e.hierarchyVersion != scene_.HierarchyVersion() ||
      e.gameObject->Layer() != e.settings.layer || !SameFields(c, e.kind, e.settings)) {
    // Changed since it was prepared: built at the next sync, as any new collider.
    DropObject(e);
    e.synced = false;
  } else {
    e.changed = false;
    btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
    const bool trigger = e.mode == EntryMode::Trigger;
    proxy->m_collisionFilterGroup = trigger ? kStillTriggerGroup : kStaticGroup;
    proxy->m_collisionFilterMask = trigger ? kStillTriggerMask : kStaticMask;
  }
  e.id = nextColliderId_++;
  e.adoptBatch = adoptBatch_;
  Listen(e);
  Touch(e);
  c.entry_ = &e;
  c.physicsId_ = e.id;
  colliders_.push_back(std::move(entry));
  adopted_ = true;
  fullScan_ = true;
  return true;
}

void BulletWorld::DropPrepared() {
  // Hidden subtrees' colliders stay prepared for their switching on.
  std::erase_if(preparedAwake_, [](const ColliderEntry* e) { return !e->hidden; });
  for (auto it = prepared_.begin(); it != prepared_.end();) {
    if (it->second->hidden) {
      ++it;
      continue;
    }
    RetireObject(*it->second);
    it = prepared_.erase(it);
  }
  FlushLeaving();
  toPrepare_.clear();
  prepareAt_ = 0;
  preparing_ = false;
  retiredShapes_.clear();
}

}  // namespace gw
