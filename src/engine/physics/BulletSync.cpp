// Scene -> Bullet: what a sync reads of the colliders and bodies that moved or changed.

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

// ---- scene -> Bullet ---------------------------------------------------------------------

bool BulletWorld::UpToDate() const {
  // Bodies without a moved or changed part keep their poses and shapes (a body's transform
  // is its parts' parent, or theirs: moving it queues them).
  return queue_.empty() && !needsCompact_ && !adopted_ && !partsChanged_ &&
         preparedAwake_.empty() && scene_.LayerVersion() == syncedLayers_ &&
         bodiesGeneration_ == syncedBodiesGeneration_ &&
         filterGeneration_ == syncedFilterGeneration_;
}

void BulletWorld::Sync(bool forStep) {
  FlushLeaving();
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
    // Colliders taken over were built paired with nothing, and they are static: only what
    // moves can meet them. Pair what moves with them (a proxy made again looks for every
    // overlap), and wake it so that the step meets them.
    adopted_ = false;
    for (auto& e : colliders_) {
      if (e->adoptBatch == adoptBatch_ || !e->object) continue;
      if (e->mode == EntryMode::Moving || (e->mode == EntryMode::Trigger && e->hasMoved))
        world_->refreshBroadphaseProxy(e->object.get());
    }
    for (auto& b : bodies_)
      if (b->body && b->inWorld) {
        world_->refreshBroadphaseProxy(b->body.get());
        if (!b->kinematic) b->body->activate(true);
      }
    ++adoptBatch_;
  }
  // Only the queued colliders can have moved or changed; while a layer, a body or a layer
  // rule changed, every collider is looked at again. Queued in any order, they are read in
  // registration order, so that Bullet is told the same things in the same order.
  const uint32_t layers = scene_.LayerVersion();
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
    // Often queued in order already (bodies write back in registration order), or as a long
    // run in order (a level's colliders, awake after they were built) followed by the few
    // that moved since: only what follows the run is sorted, then merged into it.
    const auto run = std::is_sorted_until(visiting.begin(), visiting.end(), byId);
    if (run != visiting.end()) {
      std::sort(run, visiting.end(), byId);
      std::inplace_merge(visiting.begin(), run, visiting.end(), byId);
    }
  }
  batching_ = true;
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
  AddPending();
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
  if (known && e.mode == EntryMode::Part && e.body && e.scaleVersion == scene_.ScaleVersion() &&
      e.hierarchyVersion == scene_.HierarchyVersion() && e.bodiesGeneration == bodiesGeneration_ &&
      e.filterGeneration == filterGeneration_) {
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
  e.scaleVersion = scene_.ScaleVersion();
  const Vec3 lossyScale = t.LossyScale();
  e.synced = true;
  e.poseVersion = poseVersion;
  if (!known) {
    e.settings = SettingsOf(c, e.kind, layer);
    e.placeKey = {};  // the center may have moved
  }
  const ColliderSettings& settings = e.settings;
  const uint32_t hierarchy = scene_.HierarchyVersion();
  if (hierarchy != e.hierarchyVersion || e.bodiesGeneration != bodiesGeneration_) {
    e.hierarchyVersion = hierarchy;
    const uint64_t chainKey = ChainKey(t);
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
    if (mode == EntryMode::Trigger && !e.hasMoved) {
      // Moved by the game: from now on it also meets static colliders and resting triggers.
      e.hasMoved = true;
      BuildCollider(e, EntryMode::Trigger, shape, pose);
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

namespace {

bool Rests(int group) {
  return group == kStaticGroup || group == kStillTriggerGroup || group == kStagedGroup;
}

// The bounds the world would give an object, contact threshold included.
void BoundsOf(const btCollisionObject& object, btVector3& low, btVector3& high) {
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                            gContactBreakingThreshold);
  low -= threshold;
  high += threshold;
}

// Pairs one proxy with every leaf of a tree its bounds overlap (the pair cache's filter
// decides which pairs it keeps).
struct PairWithLeaves final : btDbvt::ICollide {
  btOverlappingPairCache* cache = nullptr;
  btBroadphaseProxy* proxy = nullptr;
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
    if (other != proxy) cache->addOverlappingPair(proxy, other);
  }
};

}  // namespace

void BulletWorld::Insert(btCollisionObject& object, int group, int mask) {
  if (batching_) {
    adding_.push_back({&object, group, mask, {}, {}});
    return;
  }
  if (Rests(group)) {
    // What rests lives in the broadphase alone. Bullet's step walks every object of its world
    // (bounds, islands, kinematic states), so a field that never moves would cost every step;
    // from the broadphase, the pairs it makes with what moves are met and solved all the
    // same.
    btVector3 low, high;
    BoundsOf(object, low, high);
    object.setBroadphaseHandle(broadphase_.createProxy(
        low, high, object.getCollisionShape()->getShapeType(), &object, group, mask, &dispatcher_));
    return;
  }
  // Bullet adds static objects asleep; they keep the state they were given (Wake).
  const int state = object.getActivationState();
  if (btRigidBody* body = btRigidBody::upcast(&object))
    world_->addRigidBody(body, group, mask);
  else
    world_->addCollisionObject(&object, group, mask);
  object.forceActivationState(state);
}

void BulletWorld::RemoveObject(btCollisionObject& object) {
  if (object.getWorldArrayIndex() >= 0) {
    world_->removeCollisionObject(&object);
  } else if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher_);
    broadphase_.destroyProxy(proxy, &dispatcher_);
    object.setBroadphaseHandle(nullptr);
  }
}

namespace {

// Spreads the low 10 bits of v to every third bit.
uint32_t Spread(uint32_t v) {
  v &= 0x3ff;
  v = (v | (v << 16)) & 0x030000ff;
  v = (v | (v << 8)) & 0x0300f00f;
  v = (v | (v << 4)) & 0x030c30c3;
  v = (v | (v << 2)) & 0x09249249;
  return v;
}

}  // namespace

// The leaves in Morton order of their centres (1024 steps a side of the batch's bounds), by a
// radix sort: neighbours in space end up next to each other, in time linear in their count.
void BulletWorld::OrderStill(std::vector<StillKey>& keys, std::vector<StillKey>& scratch) {
  btVector3 low = keys.front().centre, high = low;
  for (const StillKey& k : keys) {
    low.setMin(k.centre);
    high.setMax(k.centre);
  }
  const btVector3 extent = high - low;
  for (StillKey& k : keys) {
    uint32_t code = 0;
    for (int axis = 0; axis < 3; ++axis) {
      float t = extent[axis] > 0 ? (k.centre[axis] - low[axis]) / extent[axis] : 0.0f;
      t = t > 0 ? std::min(t, 1.0f) : 0.0f;  // not a number (a broken pose) sorts first
      code |= Spread(static_cast<uint32_t>(t * 1023.0f)) << axis;
    }
    k.code = code;
  }
  scratch.resize(keys.size());
  for (int shift = 0; shift < 32; shift += 8) {
    size_t count[257] = {};
    for (const StillKey& k : keys) ++count[((k.code >> shift) & 0xff) + 1];
    for (int i = 0; i < 256; ++i) count[i + 1] += count[i];
    for (const StillKey& k : keys) scratch[count[(k.code >> shift) & 0xff]++] = k;
    keys.swap(scratch);
  }
}

// A tree of the still set's nodes over the leaves in Morton order, each range split in the
// middle: as deep as log2 of their count, and each subtree a patch of space. Nodes are Bullet's
// own (aligned allocations, as the tree frees them), made depth first, so each subtree lies
// together in memory.
btDbvtNode* BulletWorld::BuildStill(const std::vector<StillKey>& keys, size_t begin, size_t end,
                                    btDbvtNode* parent) {
  auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
  node->parent = parent;
  node->childs[0] = node->childs[1] = nullptr;
  if (end - begin == 1) {
    btDbvtProxy* proxy = keys[begin].proxy;
    node->volume = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    node->data = proxy;
    proxy->leaf = node;
    return node;
  }
  const size_t mid = begin + (end - begin) / 2;
  node->childs[0] = BuildStill(keys, begin, mid, node);
  node->childs[1] = BuildStill(keys, mid, end, node);
  Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
  return node;
}

btDbvtNode* BulletWorld::InsertStill(std::vector<Adding*>& batch) {
  // Straight into the broadphase's set of what stays still, where Bullet would move them two
  // steps after they were made (out of one tree and into the other, a level's worth in one
  // step), and without looking for their overlaps: what rests pairs only with what moves,
  // which PairMovers pairs with the whole batch at once. The batch becomes a subtree of its
  // own, built in one go: inserted one by one, each would walk the tree from its root, and a
  // level's worth of leaves outgrows the caches that a walk hits.
  btDbvtProxy*& still = broadphase_.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
  std::vector<StillKey>& keys = stillKeys_;
  keys.clear();
  keys.reserve(batch.size());
  for (Adding* a : batch) {
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
        btDbvtProxy(a->low, a->high, a->object, a->group, a->mask);
    proxy->m_uniqueId = ++broadphase_.m_gid;
    proxy->stage = btDbvtBroadphase::STAGECOUNT;
    proxy->links[0] = nullptr;
    proxy->links[1] = still;
    if (still) still->links[0] = proxy;
    still = proxy;
    a->object->setBroadphaseHandle(proxy);
    keys.push_back({(a->low + a->high) * 0.5f, proxy, 0});
  }
  btDbvt& tree = broadphase_.m_sets[1];
  OrderStill(keys, stillScratch_);
  btDbvtNode* sub = BuildStill(keys, 0, keys.size(), nullptr);
  tree.m_leaves += static_cast<int>(keys.size());
  if (!tree.m_root) {
    tree.m_root = sub;
  } else {
    auto* root = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    root->parent = nullptr;
    root->childs[0] = tree.m_root;
    root->childs[1] = sub;
    Merge(tree.m_root->volume, sub->volume, root->volume);
    tree.m_root->parent = root;
    sub->parent = root;
    tree.m_root = root;
  }
  keys.clear();
  return sub;
}

void BulletWorld::PairMovers(const btDbvtNode* batch) {
  // Every object of Bullet's world moves (what rests is in the broadphase alone); each is met
  // with the batch's subtree by its tree volume, as Bullet meets a moved proxy with the trees.
  PairWithLeaves pair;
  pair.cache = broadphase_.getOverlappingPairCache();
  const btCollisionObjectArray& movers = world_->getCollisionObjectArray();
  for (int i = 0; i < movers.size(); ++i) {
    auto* proxy = static_cast<btDbvtProxy*>(movers[i]->getBroadphaseHandle());
    if (!proxy || !proxy->m_collisionFilterMask) continue;
    pair.proxy = proxy;
    broadphase_.m_sets[1].collideTV(batch, proxy->leaf->volume, pair);
  }
}

void BulletWorld::AddPending() {
  batching_ = false;
  if (adding_.size() < kBalancedBatch) {
    for (const Adding& a : adding_) Insert(*a.object, a.group, a.mask);
    adding_.clear();
    return;
  }
  // What rests goes into the still set as one subtree; what moves enters one by one, in
  // BalancedOrder.
  std::vector<Adding*> still;
  for (Adding& a : adding_)
    if (Rests(a.group)) {
      BoundsOf(*a.object, a.low, a.high);
      still.push_back(&a);
    }
  const btDbvtNode* batch = still.empty() ? nullptr : InsertStill(still);
  bool pairs = false;
  for (Adding* a : still) pairs = pairs || a->mask != 0;
  for (size_t i : BalancedOrder(adding_.size()))
    if (!Rests(adding_[i].group)) Insert(*adding_[i].object, adding_[i].group, adding_[i].mask);
  if (pairs) PairMovers(batch);
  adding_.clear();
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
    RemoveObject(*e.object);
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
    if (e.staged)
      Insert(*ghost, kStagedGroup, 0);
    else if (e.hasMoved)
      Insert(*ghost, kMovingTriggerGroup, kMovingTriggerMask);
    else
      Insert(*ghost, kStillTriggerGroup, kStillTriggerMask);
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
    Insert(*body, kStagedGroup, 0);
  else if (mode == EntryMode::Moving)
    Insert(*body, kKinematicGroup, kKinematicMask);
  else
    Insert(*body, kStaticGroup, kStaticMask);
  e.object = std::move(body);
  e.awake = false;
  if (mode == EntryMode::Static) Wake(e);
}

void BulletWorld::SyncBody(BodyEntry& b, bool forStep) {
  Rigidbody& rb = *b.rb;
  Transform& t = *b.transform;
  if (b.layersSeen != scene_.LayerVersion()) {
    b.layersSeen = scene_.LayerVersion();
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
    ColliderEntry::PlaceKey key{scene_.HierarchyVersion(), scene_.ScaleVersion(), 0};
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
  else if (b.kinematic)
    world_->addRigidBody(b.body.get(), kKinematicGroup, kKinematicMask);
  else
    world_->addRigidBody(b.body.get(), kDynamicGroup, kDynamicMask);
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

}  // namespace gw
