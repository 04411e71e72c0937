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

void BulletWorld::PrepareOne(Collider& c) {
  if (prepared_.count(&c)) return;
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
}

bool BulletWorld::TakePrepared(Collider& c) {
  auto it = prepared_.find(&c);
  if (it == prepared_.end()) return false;
  std::unique_ptr<ColliderEntry> entry = std::move(it->second);
  prepared_.erase(it);
  preparedAwake_.clear();  // the scene is opening: the step settles what is still awake
  ColliderEntry& e = *entry;
  e.staged = false;
  Transform& t = *e.transform;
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
  for (auto& [collider, e] : prepared_) RetireObject(*e);
  FlushLeaving();
  prepared_.clear();
  preparedAwake_.clear();
  toPrepare_.clear();
  prepareAt_ = 0;
  preparing_ = false;
  retiredShapes_.clear();
}

}  // namespace gw
