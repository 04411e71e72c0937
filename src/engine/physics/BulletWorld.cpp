#include "engine/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

namespace {

// What a Bullet object's user pointer is.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

// Broadphase groups of staged colliders (Prepare): they pair as static colliders and
// triggers do, among themselves only.
constexpr int kStagedStatic = 1 << 7;
constexpr int kStagedTrigger = 1 << 8;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

constexpr float kMinExtent = 1e-4f;
constexpr float kMaxRay = 1e6f;

btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
Pose ToPose(const btTransform& t) { return {ToVec(t.getOrigin()), ToQuat(t.getRotation())}; }

Pose Relative(const Pose& parent, const Pose& child) {
  Quat inv = glm::inverse(parent.rotation);
  return {inv * (child.position - parent.position), glm::normalize(inv * child.rotation)};
}

Pose Compose(const Pose& parent, const Pose& local) {
  return {parent.position + parent.rotation * local.position, parent.rotation * local.rotation};
}

// Child poses are recomputed every step; float noise alone must not rebuild anything.
bool SamePose(const Pose& a, const Pose& b) {
  constexpr float kEps = 1e-6f;
  auto close = [](float x, float y) {
    return std::abs(x - y) <= kEps * std::max(1.0f, std::abs(x));
  };
  return close(a.position.x, b.position.x) && close(a.position.y, b.position.y) &&
         close(a.position.z, b.position.z) && close(a.rotation.x, b.rotation.x) &&
         close(a.rotation.y, b.rotation.y) && close(a.rotation.z, b.rotation.z) &&
         close(a.rotation.w, b.rotation.w);
}

bool IsIdentity(const Pose& p) { return p == Pose{}; }

ColliderSettings SettingsOf(const Collider& c, ColliderShape kind, int layer) {
  ColliderSettings s;
  s.trigger = c.IsTrigger();
  s.layer = layer;
  s.center = c.Center();
  s.friction = c.Friction();
  s.bounciness = c.Bounciness();
  switch (kind) {
    case ColliderShape::Box:
      s.size = static_cast<const BoxCollider&>(c).Size();
      break;
    case ColliderShape::Sphere:
      s.size.x = static_cast<const SphereCollider&>(c).Radius();
      break;
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      s.size = {capsule.Radius(), capsule.Height(), 0};
      s.axis = static_cast<int>(capsule.Direction());
      break;
    }
  }
  return s;
}

// Whether the component still says what `s` recorded, its object's layer aside.
bool SameFields(const Collider& c, ColliderShape kind, const ColliderSettings& s) {
  if (c.IsTrigger() != s.trigger || c.Center() != s.center || c.Friction() != s.friction ||
      c.Bounciness() != s.bounciness)
    return false;
  switch (kind) {
    case ColliderShape::Box:
      return static_cast<const BoxCollider&>(c).Size() == s.size;
    case ColliderShape::Sphere:
      return static_cast<const SphereCollider&>(c).Radius() == s.size.x;
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      return capsule.Radius() == s.size.x && capsule.Height() == s.size.y &&
             static_cast<int>(capsule.Direction()) == s.axis;
    }
  }
  return false;
}

ShapeDesc Describe(ColliderShape kind, const ColliderSettings& settings, Vec3 lossyScale) {
  const Vec3 s = glm::abs(lossyScale);
  ShapeDesc d;
  d.kind = kind;
  switch (kind) {
    case ColliderShape::Box:
      d.dims = glm::max(glm::abs(settings.size) * s * 0.5f, Vec3(kMinExtent));
      break;
    case ColliderShape::Sphere:
      d.dims.x = std::max(std::abs(settings.size.x) * std::max({s.x, s.y, s.z}), kMinExtent);
      break;
    case ColliderShape::Capsule: {
      d.axis = std::clamp(settings.axis, 0, 2);
      const float across = std::max(s[(d.axis + 1) % 3], s[(d.axis + 2) % 3]);
      const float radius = std::max(std::abs(settings.size.x) * across, kMinExtent);
      const float length = std::abs(settings.size.y) * s[d.axis];
      d.dims = {radius, std::max(length * 0.5f - radius, 0.0f), 0};
      break;
    }
  }
  return d;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d) {
  switch (d.kind) {
    case ColliderShape::Box:
      return std::make_unique<btBoxShape>(ToBt(d.dims));
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(d.dims.x);
    case ColliderShape::Capsule:
      if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.dims.x, 2 * d.dims.y);
      if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.dims.x, 2 * d.dims.y);
      return std::make_unique<btCapsuleShape>(d.dims.x, 2 * d.dims.y);
  }
  return nullptr;
}

// Whether a point given in the shape's own frame lies inside it.
bool ShapeContains(const ShapeDesc& d, Vec3 p) {
  switch (d.kind) {
    case ColliderShape::Box:
      return std::abs(p.x) <= d.dims.x && std::abs(p.y) <= d.dims.y && std::abs(p.z) <= d.dims.z;
    case ColliderShape::Sphere:
      return glm::dot(p, p) <= d.dims.x * d.dims.x;
    case ColliderShape::Capsule: {
      Vec3 q = p;
      q[d.axis] -= std::clamp(p[d.axis], -d.dims.y, d.dims.y);
      return glm::dot(q, q) <= d.dims.x * d.dims.x;
    }
  }
  return false;
}

Rigidbody* OwnerOf(Transform& t) {
  for (Transform* p = &t; p; p = p->Parent())
    if (Rigidbody* rb = p->GetGameObject().GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

int LayerIndex(int layer) { return std::clamp(layer, 0, 31); }

// The velocity an object came into the step with (a contact's relative velocity is the one
// before the solver separated the two).
Vec3 VelocityOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) {
    const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
    if (!b->kinematic) return b->stepStartVelocity;
  }
  const btRigidBody* body = btRigidBody::upcast(o);
  return body ? ToVec(body->getLinearVelocity()) : Vec3(0, 0, 0);
}

}  // namespace

// A manifold with overlap, before the manifolds are grouped into collider pairs.
struct BulletWorld::RawContact {
  uint64_t key;
  ColliderEntry* a;
  ColliderEntry* b;
  const btPersistentManifold* manifold;
  bool swapped;  // a is the manifold's body 1
};

// Keeps pairs out of the broadphase that must never meet: parts and triggers of one body,
// colliders of one object, and colliders on layers the layer matrix keeps apart.
class BulletWorld::PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const BulletWorld& world) : world_(world) {}

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const Info a = InfoOf(p0), b = InfoOf(p1);
    if (a.owner != 0 && a.owner == b.owner) return false;
    if (a.object && a.object == b.object) return false;
    return world_.LayersCollide(a.layer, b.layer);
  }

 private:
  struct Info {
    int layer;
    uint32_t owner;
    const GameObject* object;  // for colliders with an object of their own
  };
  static Info InfoOf(const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kBodyTag) {
      const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
      return {b->layer, b->id, nullptr};
    }
    const auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
    return {e->layer, e->ownerBody, e->collider ? &e->collider->GetGameObject() : nullptr};
  }
  const BulletWorld& world_;
};

TrackingDispatcher::TrackingDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config) {
  setNearCallback(&Near);
}

void TrackingDispatcher::releaseManifold(btPersistentManifold* manifold) {
  gone.push_back(manifold);
  btCollisionDispatcher::releaseManifold(manifold);
}

void TrackingDispatcher::clearManifold(btPersistentManifold* manifold) {
  gone.push_back(manifold);
  btCollisionDispatcher::clearManifold(manifold);
}

void TrackingDispatcher::Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
  auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!dispatcher.needsCollision(o0, o1)) return;  // asleep or static both: left as it was
  defaultNearCallback(pair, dispatcher, info);
  if (pair.m_algorithm)
    static_cast<TrackingDispatcher&>(dispatcher).met.push_back(pair.m_algorithm);
}

void TrackingDispatcher::MetManifolds(std::vector<const btPersistentManifold*>& out) {
  out.clear();
  for (btCollisionAlgorithm* algorithm : met) {
    scratch_.resizeNoInitialize(0);
    algorithm->getAllContactManifolds(scratch_);
    for (int i = 0; i < scratch_.size(); ++i) out.push_back(scratch_[i]);
  }
  met.clear();
}

BulletWorld::BulletWorld() : dispatcher_(&config_) {
  world_ =
      std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
  world_->setGravity(ToBt(gravity_));
  // Sleeping and static objects keep their bounds; what we move is active or re-added.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<PairFilter>(*this);
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

BulletWorld::~BulletWorld() {
  for (auto& [collider, e] : prepared_)
    if (e->object) world_->removeCollisionObject(e->object.get());
  for (auto& b : bodies_) DropBody(*b);
  for (auto& e : colliders_) {
    if (e->object) world_->removeCollisionObject(e->object.get());
    if (e->collider) e->transform->RemovePoseListener(e->listener);
  }
  world_.reset();
}

// ---- membership --------------------------------------------------------------------------

uint32_t BulletWorld::Add(Collider& c) {
  if (!prepared_.empty() && TakePrepared(c)) return c.physicsId_;
  auto e = std::make_unique<ColliderEntry>();
  e->id = nextColliderId_++;
  e->collider = &c;
  e->transform = &c.GetTransform();
  e->gameObject = &c.GetGameObject();
  e->kind = c.Shape();
  Listen(*e);
  Queue(*e);
  c.entry_ = e.get();
  c.physicsId_ = e->id;
  colliders_.push_back(std::move(e));
  return c.physicsId_;
}

uint32_t BulletWorld::Remove(Collider& c) {
  ColliderEntry* e = c.entry_;
  if (!e) return 0;
  const uint32_t id = e->id;
  e->transform->RemovePoseListener(e->listener);
  if (e->mode == EntryMode::Part) partsChanged_ = true;
  DropObject(*e);
  e->alive = false;
  e->collider = nullptr;
  c.entry_ = nullptr;
  c.physicsId_ = 0;
  needsCompact_ = true;
  return id;
}

void BulletWorld::Add(Rigidbody& rb) {
  auto b = std::make_unique<BodyEntry>();
  b->id = nextBodyId_++;
  b->rb = &rb;
  b->transform = &rb.GetTransform();
  rb.entry_ = b.get();
  bodies_.push_back(std::move(b));
  ++bodiesGeneration_;
}

void BulletWorld::Remove(Rigidbody& rb) {
  BodyEntry* b = rb.entry_;
  if (!b) return;
  DropBody(*b);
  // Its colliders become static (or join another body) at the next sync.
  for (ColliderEntry* part : b->parts) {
    part->mode = EntryMode::None;
    part->body = nullptr;
  }
  b->parts.clear();
  b->alive = false;
  b->rb = nullptr;
  rb.entry_ = nullptr;
  needsCompact_ = true;
  ++bodiesGeneration_;
}

void ColliderEntry::MoveListener::PoseMayHaveChanged() { world->Touch(*entry); }

void BulletWorld::Listen(ColliderEntry& e) {
  e.listener.entry = &e;
  e.listener.world = this;
  e.transform->AddPoseListener(e.listener);
}

void BulletWorld::Compact() {
  std::erase_if(queue_, [](const ColliderEntry* e) { return !e->alive; });
  std::erase_if(colliders_, [](const auto& e) { return !e->alive; });
  std::erase_if(bodies_, [](const auto& b) { return !b->alive; });
  needsCompact_ = false;
}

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
  e.hierarchyVersion = Transform::HierarchyVersion();
  for (const Transform* p = &t; p; p = p->Parent())
    e.chainKey = (e.chainKey ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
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
  if (e.poseVersion != t.PoseVersion() || e.hierarchyVersion != Transform::HierarchyVersion() ||
      e.gameObject->Layer() != e.settings.layer || !SameFields(c, e.kind, e.settings)) {
    // Changed since it was prepared: built at the next sync, as any new collider.
    DropObject(e);
    e.synced = false;
  } else {
    e.changed = false;
    btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
    const bool trigger = e.mode == EntryMode::Trigger;
    proxy->m_collisionFilterGroup = trigger ? int(btBroadphaseProxy::SensorTrigger) : kStaticGroup;
    proxy->m_collisionFilterMask = trigger ? int(btBroadphaseProxy::AllFilter) : kStaticMask;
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
  for (auto& [collider, e] : prepared_) DropObject(*e);
  prepared_.clear();
  preparedAwake_.clear();
  toPrepare_.clear();
  prepareAt_ = 0;
  preparing_ = false;
  retiredShapes_.clear();
}

// ---- scene -> Bullet ---------------------------------------------------------------------

bool BulletWorld::UpToDate() const {
  // Bodies without a moved or changed part keep their poses and shapes (a body's transform
  // is its parts' parent, or theirs: moving it queues them).
  return queue_.empty() && !needsCompact_ && !adopted_ && !partsChanged_ &&
         preparedAwake_.empty() && GameObject::LayerVersion() == syncedLayers_ &&
         bodiesGeneration_ == syncedBodiesGeneration_ &&
         filterGeneration_ == syncedFilterGeneration_;
}

void BulletWorld::Sync(bool forStep) {
  // A query needs only what Bullet holds to match the scene.
  if (!forStep && UpToDate()) return;
  if (needsCompact_) Compact();
  // Prepared colliders sleep once a step has met them with each other.
  if (!preparedAwake_.empty()) {
    std::erase_if(preparedAwake_, [&](ColliderEntry* e) {
      Settle(*e);
      return !e->awake;
    });
  }
  if (adopted_) {
    // Colliders taken over were paired with staged colliders only: pair everything that was
    // already in the world with them again, and wake what sleeps so that the step meets it.
    adopted_ = false;
    for (auto& e : colliders_) {
      if (e->adoptBatch == adoptBatch_ || !e->object) continue;
      world_->refreshBroadphaseProxy(e->object.get());
      if (e->mode != EntryMode::Moving) Wake(*e);
    }
    for (auto& b : bodies_)
      if (b->body && b->inWorld) world_->refreshBroadphaseProxy(b->body.get());
    ++adoptBatch_;
  }
  // Only the queued colliders can have moved or changed; while a layer, a body or a layer
  // rule changed, every collider is looked at again. Queued in any order, they are read in
  // registration order, so that Bullet is told the same things in the same order.
  const uint32_t layers = GameObject::LayerVersion();
  const bool recheck = layers != syncedLayers_ || bodiesGeneration_ != syncedBodiesGeneration_ ||
                       filterGeneration_ != syncedFilterGeneration_;
  std::vector<ColliderEntry*>& visiting = visiting_;
  visiting.clear();
  visiting.swap(queue_);
  for (ColliderEntry* e : visiting) e->queued = false;
  if (recheck) {
    visiting.clear();
    for (auto& e : colliders_) visiting.push_back(e.get());
  } else {
    auto byId = [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; };
    // Often queued in order already: bodies write back in registration order.
    if (!std::is_sorted(visiting.begin(), visiting.end(), byId))
      std::sort(visiting.begin(), visiting.end(), byId);
  }
  for (ColliderEntry* entry : visiting) {
    ColliderEntry& e = *entry;
    if (!e.alive) continue;
    const BodyEntry* partOf = e.mode == EntryMode::Part ? e.body : nullptr;
    if (recheck || e.moved || e.mode == EntryMode::None || (e.mode == EntryMode::Part && !e.body)) {
      SyncCollider(e, recheck);
    } else if (e.mode != EntryMode::Part && e.awake) {
      Settle(e);
    }
    if ((e.mode == EntryMode::Part ? e.body : nullptr) != partOf) partsChanged_ = true;
    if (e.awake) Queue(e);  // settles at a later sync
  }
  if (recheck || partsChanged_) CollectParts();
  syncedLayers_ = layers;
  syncedBodiesGeneration_ = bodiesGeneration_;
  syncedFilterGeneration_ = filterGeneration_;
  for (auto& b : bodies_) SyncBody(*b, forStep);
  retiredShapes_.clear();
  // A step refreshes the bounds itself; a query needs them now.
  if (!forStep) world_->updateAabbs();
}

void BulletWorld::CollectParts() {
  // In registration order: a body's first part gives its material.
  for (auto& b : bodies_) b->nextParts.clear();
  for (auto& e : colliders_)
    if (e->alive && e->mode == EntryMode::Part && e->body) e->body->nextParts.push_back(e.get());
  for (auto& b : bodies_) {
    if (b->nextParts == b->parts) continue;
    b->parts.swap(b->nextParts);
    b->dirty = true;
  }
  partsChanged_ = false;
}

Pose BulletWorld::WorldPoseOf(const ColliderEntry& e) const {
  if (e.mode != EntryMode::Part) return e.pose;
  if (!e.body || !e.body->body) return e.pose;
  return Compose(ToPose(e.body->body->getWorldTransform()), e.pose);
}

void BulletWorld::SyncCollider(ColliderEntry& e, bool recheck) {
  Collider& c = *e.collider;
  Transform& t = *e.transform;
  e.moved = false;
  // What the component and its object say is read only when it may have changed.
  const bool known = e.synced && !e.changed && !recheck;
  e.changed = false;
  // A part's shape follows its scale alone, and its place on the body is the body's sync's:
  // while no scale and no parent changed anywhere, a move leaves the part as it was. Its pose
  // is read all the same, so that its transform tells of the next change.
  if (known && e.mode == EntryMode::Part && e.body && e.scaleVersion == Transform::ScaleVersion() &&
      e.hierarchyVersion == Transform::HierarchyVersion() &&
      e.bodiesGeneration == bodiesGeneration_ && e.filterGeneration == filterGeneration_) {
    e.poseVersion = t.PoseVersion();
    t.Position();
    return;
  }
  const uint32_t poseVersion = t.PoseVersion();
  const int layer = known ? e.settings.layer : e.gameObject->Layer();
  // Unmoved and unchanged: nothing to tell Bullet. (A new parent chain is a new pose version.)
  if (e.synced && poseVersion == e.poseVersion && e.bodiesGeneration == bodiesGeneration_ &&
      e.filterGeneration == filterGeneration_ &&
      (known || (layer == e.settings.layer && SameFields(c, e.kind, e.settings)))) {
    if (e.mode == EntryMode::Part && e.body) return;
    if (e.object && e.mode != EntryMode::Part) {
      Settle(e);
      return;
    }
  }
  // Read the pose: the transform tells the entry again only after that.
  e.scaleVersion = Transform::ScaleVersion();
  const Vec3 lossyScale = t.LossyScale();
  e.synced = true;
  e.poseVersion = poseVersion;
  if (!known) {
    e.settings = SettingsOf(c, e.kind, layer);
    e.placeKey = {};  // the center may have moved
  }
  const ColliderSettings& settings = e.settings;
  const uint32_t hierarchy = Transform::HierarchyVersion();
  if (hierarchy != e.hierarchyVersion || e.bodiesGeneration != bodiesGeneration_) {
    e.hierarchyVersion = hierarchy;
    uint64_t chainKey = 0;
    for (const Transform* p = &t; p; p = p->Parent())
      chainKey = (chainKey ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
    if (chainKey != e.chainKey || e.bodiesGeneration != bodiesGeneration_) {
      e.owner = OwnerOf(t);
      e.chainKey = chainKey;
      e.bodiesGeneration = bodiesGeneration_;
    }
  }
  BodyEntry* body = e.owner ? e.owner->entry_ : nullptr;
  const ShapeDesc shape = Describe(e.kind, settings, lossyScale);
  const int layerIndex = LayerIndex(layer);
  const uint32_t ownerId = body ? body->id : 0;
  e.friction = settings.friction;
  e.restitution = settings.bounciness;

  if (!settings.trigger && body) {
    if (e.mode != EntryMode::Part || e.body != body || !(e.shape == shape)) {
      if (e.mode == EntryMode::Part && e.body) e.body->dirty = true;
      DropObject(e);
      e.btShape = MakeShape(shape);
      e.shape = shape;
      e.mode = EntryMode::Part;
      e.body = body;
      e.pose = Pose{};
      e.placeKey = {};
      body->dirty = true;
    }
    e.layer = layerIndex;
    e.ownerBody = ownerId;
    e.filterGeneration = filterGeneration_;
    return;
  }

  const EntryMode mode = settings.trigger              ? EntryMode::Trigger
                         : e.mode == EntryMode::Moving ? EntryMode::Moving
                                                       : EntryMode::Static;
  const Pose pose{t.TransformPoint(settings.center), t.Rotation()};
  const bool rebuild = mode != e.mode || !(shape == e.shape) || layerIndex != e.layer ||
                       ownerId != e.ownerBody || e.filterGeneration != filterGeneration_;
  if (rebuild) {
    e.layer = layerIndex;
    e.ownerBody = ownerId;
    BuildCollider(e, mode, shape, pose);
    return;
  }
  if (!(pose == e.pose)) {
    if (mode == EntryMode::Static) {
      // Moved by the game: from now on a kinematic object that pushes what it meets.
      BuildCollider(e, EntryMode::Moving, shape, pose);
      return;
    }
    e.object->setWorldTransform(ToBt(pose));
    e.pose = pose;
    if (mode == EntryMode::Trigger) Wake(e);
  } else {
    Settle(e);
  }
  if (e.object->getFriction() != e.friction) e.object->setFriction(e.friction);
  if (e.object->getRestitution() != e.restitution) e.object->setRestitution(e.restitution);
}

void BulletWorld::Wake(ColliderEntry& e) {
  e.object->forceActivationState(ACTIVE_TAG);
  e.awake = true;
  e.wokenAtStep = steps_;
  Queue(e);  // to settle
}

void BulletWorld::Settle(ColliderEntry& e) {
  // Awake until a step has met it with what it overlaps (queries sync between steps too).
  if (!e.awake || e.wokenAtStep == steps_) return;
  e.object->forceActivationState(ISLAND_SLEEPING);
  e.awake = false;
}

void BulletWorld::DropObject(ColliderEntry& e) {
  if (e.mode == EntryMode::Part && e.body) e.body->dirty = true;
  if (e.object) {
    world_->removeCollisionObject(e.object.get());
    e.object.reset();
  }
  // A body's compound may still point at the shape until the body is rebuilt.
  if (e.btShape) retiredShapes_.push_back(std::move(e.btShape));
  e.mode = EntryMode::None;
  e.body = nullptr;
}

void BulletWorld::BuildCollider(ColliderEntry& e, EntryMode mode, const ShapeDesc& shape,
                                const Pose& pose) {
  DropObject(e);
  e.btShape = MakeShape(shape);
  e.shape = shape;
  e.mode = mode;
  e.pose = pose;
  e.filterGeneration = filterGeneration_;
  const btTransform transform = ToBt(pose);
  if (mode == EntryMode::Trigger) {
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(e.btShape.get());
    ghost->setWorldTransform(transform);
    ghost->setCollisionFlags(ghost->getCollisionFlags() |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE);
    ghost->setUserPointer(&e);
    ghost->setUserIndex(kColliderTag);
    // The sensor group pairs with static, kinematic and dynamic objects alike.
    if (e.staged)
      world_->addCollisionObject(ghost.get(), kStagedTrigger, kStagedStatic | kStagedTrigger);
    else
      world_->addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::AllFilter);
    e.object = std::move(ghost);
    Wake(e);
    return;
  }
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.btShape.get());
  info.m_startWorldTransform = transform;
  info.m_friction = e.friction;
  info.m_restitution = e.restitution;
  auto body = std::make_unique<btRigidBody>(info);
  if (mode == EntryMode::Moving) {
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setActivationState(DISABLE_DEACTIVATION);
  }
  body->setUserPointer(&e);
  body->setUserIndex(kColliderTag);
  if (e.staged)
    world_->addRigidBody(body.get(), kStagedStatic, kStagedTrigger);
  else
    world_->addRigidBody(body.get());
  e.object = std::move(body);
  e.awake = false;
  if (mode == EntryMode::Static) Wake(e);  // Bullet adds static objects asleep
}

void BulletWorld::SyncBody(BodyEntry& b, bool forStep) {
  Rigidbody& rb = *b.rb;
  Transform& t = *b.transform;
  if (b.layersSeen != GameObject::LayerVersion()) {
    b.layersSeen = GameObject::LayerVersion();
    b.objectLayer = LayerIndex(rb.GetGameObject().Layer());
  }
  const int layer = b.objectLayer;
  const float mass = std::max(rb.mass, 1e-4f);
  if (rb.isKinematic != b.kinematic || (!rb.isKinematic && mass != b.mass) || layer != b.layer ||
      b.filterGeneration != filterGeneration_)
    b.dirty = true;

  if (forStep && (rb.hasMovePosition_ || rb.hasMoveRotation_)) {
    t.SetPositionAndRotation(rb.hasMovePosition_ ? rb.movePosition_ : t.Position(),
                             rb.hasMoveRotation_ ? rb.moveRotation_ : t.Rotation());
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
  }
  const Pose pose{t.Position(), t.Rotation()};

  // Parts follow their own transforms relative to the body.
  bool partsMoved = false;
  const bool uniform = t.UniformlyScaled();
  for (size_t i = 0; i < b.parts.size(); ++i) {
    ColliderEntry& part = *b.parts[i];
    const Transform& pt = *part.transform;
    ColliderEntry::PlaceKey key{Transform::HierarchyVersion(), Transform::ScaleVersion(), 0};
    for (const Transform* p = &pt; p && p != &t; p = p->Parent()) key.locals += p->LocalVersion();
    if (uniform && key == part.placeKey) continue;
    part.placeKey = key;
    const Vec3 center = part.settings.center;
    const Pose rel = &pt == &t && center == vec3::Zero
                         ? Pose{}
                         : Relative(pose, {pt.TransformPoint(center), pt.Rotation()});
    if (SamePose(rel, part.pose) && IsIdentity(rel) == IsIdentity(part.pose)) continue;
    part.pose = rel;
    partsMoved = true;
    if (!b.dirty && b.compound)
      b.compound->updateChildTransform(static_cast<int>(i), ToBt(rel), false);
  }
  if (partsMoved && !b.dirty) {
    if (b.compound) {
      b.compound->recalculateLocalAabb();
      b.body->activate(true);
    } else {
      b.dirty = true;  // a lone part moved off the body's origin: it needs a compound now
    }
  }

  if (b.dirty) {
    BuildBody(b, pose);
  } else if (!(pose == b.pose)) {
    // Kinematic: Bullet derives the push velocity from the move. Dynamic: a teleport.
    const btTransform transform = ToBt(pose);
    b.body->setWorldTransform(transform);
    if (!b.kinematic) {
      b.body->setInterpolationWorldTransform(transform);
      b.body->activate(true);
    }
    b.pose = pose;
  }
  ApplyBodySettings(b);
  if (forStep) ApplyInputs(b);
}

void BulletWorld::BuildBody(BodyEntry& b, const Pose& pose) {
  DropBody(b);
  Rigidbody& rb = *b.rb;
  b.kinematic = rb.isKinematic;
  b.mass = std::max(rb.mass, 1e-4f);
  b.layer = b.objectLayer;
  b.filterGeneration = filterGeneration_;

  btCollisionShape* shape = &emptyShape_;
  if (b.parts.size() == 1 && IsIdentity(b.parts[0]->pose)) {
    shape = b.parts[0]->btShape.get();
  } else if (!b.parts.empty()) {
    b.compound = std::make_unique<btCompoundShape>(b.parts.size() > 8);
    for (ColliderEntry* part : b.parts)
      b.compound->addChildShape(ToBt(part->pose), part->btShape.get());
    shape = b.compound.get();
  }
  const float mass = b.kinematic ? 0.0f : b.mass;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    if (b.parts.empty())
      inertia = btVector3(1, 1, 1) * (0.1f * mass);
    else
      shape->calculateLocalInertia(mass, inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = ToBt(pose);
  if (!b.parts.empty()) {
    info.m_friction = b.parts[0]->friction;
    info.m_restitution = b.parts[0]->restitution;
  }
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kBodyTag);
  if (b.kinematic) {
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body->setActivationState(DISABLE_DEACTIVATION);
  } else {
    b.body->setLinearVelocity(ToBt(rb.velocity));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity));
  }
  if (!rb.useGravity) b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (b.parts.empty())
    world_->addRigidBody(b.body.get(), 0, 0);  // nothing to touch
  else
    world_->addRigidBody(b.body.get());
  b.inWorld = true;
  b.pose = pose;
  b.dirty = false;
  b.useGravity = !rb.useGravity;  // forces ApplyBodySettings to set everything
  b.drag = b.angularDrag = -1;
  b.factorsKey = -1;
  b.syncedVelocity = rb.velocity;
  b.syncedAngularVelocity = rb.angularVelocity;
}

void BulletWorld::DropBody(BodyEntry& b) {
  if (b.body && b.inWorld) world_->removeRigidBody(b.body.get());
  b.body.reset();
  b.compound.reset();
  b.inWorld = false;
  b.dirty = true;
}

void BulletWorld::ApplyBodySettings(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  if (rb.useGravity != b.useGravity) {
    b.useGravity = rb.useGravity;
    if (rb.useGravity)
      body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
      body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!b.kinematic) body.setGravity(rb.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
    body.activate(true);
  }
  if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    // Per-second drag as Bullet's damping, which scales velocity by (1 - d)^dt.
    body.setDamping(1 - std::exp(-std::max(rb.drag, 0.0f)),
                    1 - std::exp(-std::max(rb.angularDrag, 0.0f)));
  }
  const int factorsKey =
      rb.constraints | (rb.freezeRotation ? RigidbodyConstraints::FreezeRotation : 0);
  if (factorsKey != b.factorsKey) {
    b.factorsKey = factorsKey;
    auto free = [&](int bit) { return (factorsKey & bit) ? 0.0f : 1.0f; };
    using namespace RigidbodyConstraints;
    body.setLinearFactor(
        btVector3(free(FreezePositionX), free(FreezePositionY), free(FreezePositionZ)));
    body.setAngularFactor(
        btVector3(free(FreezeRotationX), free(FreezeRotationY), free(FreezeRotationZ)));
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  }
  if (!b.parts.empty()) {
    if (body.getFriction() != b.parts[0]->friction) body.setFriction(b.parts[0]->friction);
    if (body.getRestitution() != b.parts[0]->restitution)
      body.setRestitution(b.parts[0]->restitution);
  }
}

void BulletWorld::ApplyInputs(BodyEntry& b) {
  Rigidbody& rb = *b.rb;
  btRigidBody& body = *b.body;
  if (b.kinematic) {
    rb.force_ = rb.impulse_ = rb.torque_ = rb.angularImpulse_ = vec3::Zero;
    rb.wake_ = false;
    return;
  }
  bool wake = rb.wake_;
  // Frozen axes hold against velocities the game writes, not only against impulses.
  if (rb.velocity != b.syncedVelocity) {
    body.setLinearVelocity(ToBt(rb.velocity) * body.getLinearFactor());
    wake = true;
  }
  if (rb.angularVelocity != b.syncedAngularVelocity) {
    body.setAngularVelocity(ToBt(rb.angularVelocity) * body.getAngularFactor());
    wake = true;
  }
  if (rb.force_ != vec3::Zero) body.applyCentralForce(ToBt(rb.force_));
  if (rb.impulse_ != vec3::Zero) body.applyCentralImpulse(ToBt(rb.impulse_));
  if (rb.torque_ != vec3::Zero) body.applyTorque(ToBt(rb.torque_));
  if (rb.angularImpulse_ != vec3::Zero) body.applyTorqueImpulse(ToBt(rb.angularImpulse_));
  if (rb.force_ != vec3::Zero || rb.impulse_ != vec3::Zero || rb.torque_ != vec3::Zero ||
      rb.angularImpulse_ != vec3::Zero)
    wake = true;
  rb.force_ = rb.impulse_ = rb.torque_ = rb.angularImpulse_ = vec3::Zero;
  rb.wake_ = false;
  if (wake) body.activate(true);
  b.syncedVelocity = rb.velocity;
  b.syncedAngularVelocity = rb.angularVelocity;
  b.stepStartVelocity = ToVec(body.getLinearVelocity());
}

// ---- stepping ----------------------------------------------------------------------------

void BulletWorld::Simulate(float dt) {
  // One step of exactly dt: no sub-stepping, no interpolation.
  world_->stepSimulation(dt, 0, dt);
  ++steps_;
}

void BulletWorld::WriteBack() {
  for (auto& b : bodies_) {
    if (!b->alive || b->kinematic || !b->body) continue;
    Rigidbody& rb = *b->rb;
    const btRigidBody& body = *b->body;
    if (body.isActive()) {
      const Pose p = ToPose(body.getWorldTransform());
      Transform& t = *b->transform;
      t.SetPositionAndRotation(p.position, p.rotation);
      // Read back what the transform made of it, so that only a game write looks like a move.
      b->pose = {t.Position(), t.Rotation()};
    }
    rb.velocity = b->syncedVelocity = ToVec(body.getLinearVelocity());
    rb.angularVelocity = b->syncedAngularVelocity = ToVec(body.getAngularVelocity());
  }
}

ColliderEntry* BulletWorld::Resolve(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kColliderTag) return static_cast<ColliderEntry*>(o->getUserPointer());
  const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
  if (b->parts.empty()) return nullptr;
  if (!b->compound) return b->parts[0];
  if (childIndex < 0 || childIndex >= static_cast<int>(b->parts.size())) return nullptr;
  return b->parts[childIndex];
}

// The pair of colliders a manifold holds, if they overlap and their contact is reported.
void BulletWorld::AddRaw(const btPersistentManifold* m, std::vector<RawContact>& raw) const {
  // Points can linger at a small positive distance; only overlap counts.
  auto overlapping = [](const btManifoldPoint& pt) { return pt.getDistance() < 0; };
  auto dynamicPart = [](const ColliderEntry* e) {
    return e->mode == EntryMode::Part && e->body && !e->body->kinematic;
  };
  const int count = m->getNumContacts();
  int first = 0;
  while (first < count && !overlapping(m->getContactPoint(first))) ++first;
  if (first == count) return;
  const btManifoldPoint& pt = m->getContactPoint(first);
  ColliderEntry* e0 = Resolve(m->getBody0(), pt.m_index0);
  ColliderEntry* e1 = Resolve(m->getBody1(), pt.m_index1);
  if (!e0 || !e1 || e0 == e1 || !e0->alive || !e1->alive || e0->staged || e1->staged) return;
  if (!LayersCollide(e0->layer, e1->layer)) return;
  const bool trigger = e0->mode == EntryMode::Trigger || e1->mode == EntryMode::Trigger;
  if (!trigger && !dynamicPart(e0) && !dynamicPart(e1)) return;
  const bool swap = e0->id > e1->id;
  raw.push_back(
      {ContactTracker::PairKey(e0->id, e1->id, trigger), swap ? e1 : e0, swap ? e0 : e1, m, swap});
}

void BulletWorld::GatherTouching(std::vector<ContactTracker::Touch>& touching,
                                 std::vector<ContactPoint>& points) {
  std::vector<RawContact>& raw = raw_;
  touching.clear();
  points.clear();
  // Points can linger at a small positive distance; only overlap counts.
  auto overlapping = [](const btManifoldPoint& pt) { return pt.getDistance() < 0; };

  // Each manifold belongs to one pair of colliders: compounds keep one per pair of parts.
  // Only the manifolds of pairs the narrowphase met in this step can have changed; the
  // overlapping ones of the last step that it did not meet, and that are still there, hold.
  std::vector<const btPersistentManifold*>& met = metManifolds_;
  dispatcher_.MetManifolds(met);
  std::vector<const btPersistentManifold*>& gone = dispatcher_.gone;
  if (fullScan_) {
    // Colliders were taken over: their contacts so far are in manifolds of any age.
    fullScan_ = false;
    raw.clear();
    gone.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) AddRaw(dispatcher_.getManifoldByIndexInternal(i), raw);
  } else {
    changed_.Clear();
    for (const btPersistentManifold* m : met) changed_.Insert(m);
    for (const btPersistentManifold* m : gone) changed_.Insert(m);
    kept_.clear();
    for (const RawContact& r : raw)
      if (!changed_.Contains(r.manifold)) kept_.push_back(r);
    gone.clear();
    raw.swap(kept_);
    for (const btPersistentManifold* m : met) AddRaw(m, raw);
  }
  // One manifold per pair of colliders: the keys are distinct.
  std::sort(raw.begin(), raw.end(),
            [](const RawContact& x, const RawContact& y) { return x.key < y.key; });

  constexpr uint32_t kPointsPerPair = 4;
  for (const RawContact& r : raw) {
    if (touching.empty() || touching.back().key != r.key) {
      ContactTracker::Touch t;
      t.key = r.key;
      t.a = r.a->collider;
      t.b = r.b->collider;
      t.bodyA = r.a->owner;
      t.bodyB = r.b->owner;
      t.trigger = r.a->mode == EntryMode::Trigger || r.b->mode == EntryMode::Trigger;
      t.firstPoint = static_cast<uint32_t>(points.size());
      if (!t.trigger) {  // trigger messages carry no collision
        const Vec3 v0 = VelocityOf(r.manifold->getBody0());
        const Vec3 v1 = VelocityOf(r.manifold->getBody1());
        t.relativeVelocity = r.swapped ? v1 - v0 : v0 - v1;
      }
      touching.push_back(t);
    }
    ContactTracker::Touch& t = touching.back();
    if (t.trigger) continue;
    for (int k = 0; k < r.manifold->getNumContacts() && t.pointCount < kPointsPerPair; ++k) {
      const btManifoldPoint& pt = r.manifold->getContactPoint(k);
      if (!overlapping(pt)) continue;
      ContactPoint cp;
      cp.point = ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal points from body 1 towards body 0; ours from b towards a.
      cp.normal = ToVec(r.swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
      cp.separation = pt.getDistance();
      points.push_back(cp);
      ++t.pointCount;
    }
  }
}

// ---- queries -----------------------------------------------------------------------------

bool BulletWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                          bool hitTriggers, bool all, std::vector<RaycastHit>& hits) {
  const float length = glm::length(direction);
  if (length < 1e-9f || !(maxDistance > 0)) return false;
  const Vec3 dir = direction / length;
  const float reach = std::min(maxDistance, kMaxRay);

  struct Callback final : btCollisionWorld::RayResultCallback {
    const BulletWorld* world;
    Vec3 origin, dir;
    float reach;
    int mask;
    bool triggers, all;
    std::vector<RaycastHit>* hits;

    bool Accept(const ColliderEntry& e) const {
      return e.alive && !e.staged && ((mask >> e.layer) & 1) &&
             (triggers || e.mode != EntryMode::Trigger);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!RayResultCallback::needsCollision(proxy)) return false;
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() != kColliderTag) return true;  // bodies: checked per part
      return Accept(*static_cast<const ColliderEntry*>(o->getUserPointer()));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      const ColliderEntry* e = world->Resolve(r.m_collisionObject, child);
      if (!e || !Accept(*e)) return m_closestHitFraction;
      // A ray that starts inside a collider does not hit that collider.
      const Pose pose = world->WorldPoseOf(*e);
      if (ShapeContains(e->shape, glm::inverse(pose.rotation) * (origin - pose.position)))
        return m_closestHitFraction;
      btVector3 normal = r.m_hitNormalLocal;
      if (!normalInWorldSpace)
        normal = r.m_collisionObject->getWorldTransform().getBasis() * normal;
      RaycastHit hit;
      hit.collider = e->collider;
      hit.distance = r.m_hitFraction * reach;
      hit.point = origin + dir * hit.distance;
      hit.normal = normal.fuzzyZero() ? -dir : glm::normalize(ToVec(normal));
      if (all) {
        hits->push_back(hit);
        return m_closestHitFraction;
      }
      hits->assign(1, hit);
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      return r.m_hitFraction;
    }
  } cb;
  cb.world = this;
  cb.origin = origin;
  cb.dir = dir;
  cb.reach = reach;
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  cb.all = all;
  cb.hits = &hits;
  hits.clear();
  world_->rayTest(ToBt(origin), ToBt(origin + dir * reach), cb);
  if (all)
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
      return x.distance < y.distance;
    });
  return !hits.empty();
}

// ---- settings ----------------------------------------------------------------------------

void BulletWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  a = LayerIndex(a);
  b = LayerIndex(b);
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  if (ignore) {
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
  // Existing broadphase pairs were admitted under the old matrix: rebuild every object.
  ++filterGeneration_;
}

bool BulletWorld::GetIgnoreLayerCollision(int a, int b) const {
  return (ignore_[LayerIndex(a)] >> LayerIndex(b)) & 1;
}

bool BulletWorld::LayersCollide(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }

void BulletWorld::SetGravity(Vec3 gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  for (auto& b : bodies_)
    if (b->alive && b->body && !b->kinematic && b->rb->useGravity) {
      b->body->setGravity(ToBt(gravity));
      b->body->activate(true);
    }
}

bool BulletWorld::IsSleeping(const Rigidbody& rb) const {
  const BodyEntry* b = rb.entry_;
  return b && b->body && b->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace gw
