// The Bullet world: its parts, membership of colliders and bodies, the step and the contacts
// it leaves, and the world-wide settings. Staging, the sync and the queries have files of
// their own (BulletStaging.cpp, BulletSync.cpp, BulletQueries.cpp).

#include "engine/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

using namespace bullet;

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
    // Owner 0 stands for no body, so two free colliders don't count as belonging together.
    if (a.owner != 0 && a.owner == b.owner) return false;
    // Null for bodies, so this compares two standalone colliders, such as a trigger and a static
    // collider on one object.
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

// Installing Near here makes every pair that goes through the narrowphase leave its algorithm in
// met.
TrackingDispatcher::TrackingDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config) {
  setNearCallback(&Near);
}

// The address is noted before Bullet frees the manifold. Entries in gone serve for comparison
// alone and must not be dereferenced; GatherTouching uses them to throw out stored contacts.
void TrackingDispatcher::releaseManifold(btPersistentManifold* manifold) {
  gone.push_back(manifold);
  btCollisionDispatcher::releaseManifold(manifold);
}

// A cleared manifold has lost its points, so a stored contact that refers to it is as stale as one
// whose manifold was released.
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
  // Looked at after the default callback, which creates the algorithm when the pair has none yet.
  // The cast holds because the constructor installs Near on a TrackingDispatcher.
  if (pair.m_algorithm)
    static_cast<TrackingDispatcher&>(dispatcher).met.push_back(pair.m_algorithm);
}

// Expands the algorithms met in the step into their manifolds; one algorithm may hold several, as
// for a compound, or none. Call it before objects are next removed or refreshed, because met holds
// raw pointers that live only as long as their pairs.
void TrackingDispatcher::MetManifolds(std::vector<const btPersistentManifold*>& out) {
  out.clear();
  for (btCollisionAlgorithm* algorithm : met) {
    scratch_.resizeNoInitialize(0);
    algorithm->getAllContactManifolds(scratch_);
    for (int i = 0; i < scratch_.size(); ++i) out.push_back(scratch_[i]);
  }
  met.clear();
}

BulletWorld::BulletWorld(const World& scene) : scene_(scene), dispatcher_(&config_) {
  world_ =
      std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
  world_->setGravity(ToBt(gravity_));
  // Sleeping and static objects keep their bounds; what we move is active or re-added.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<PairFilter>(*this);
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  // Every step drops every pair whose bounds parted (Bullet looks at a tenth of them a step by
  // default): a pair that lingered would keep its last points, and so its contact, for as many
  // steps as its place in the pair array makes it wait, so that when a trigger's exit is heard
  // would follow the order in which pairs were found. Only what moves makes pairs, so this
  // looks at few.
  broadphase_.m_cupdates = 100;
}

BulletWorld::~BulletWorld() {
  for (auto& [collider, e] : prepared_) RetireObject(*e);
  for (auto& b : bodies_)
    if (b->body && b->inWorld) leaving_.push_back({std::move(b->body), std::move(b->compound)});
  for (auto& e : colliders_) {
    RetireObject(*e);
    if (e->collider) e->transform->RemovePoseListener(e->listener);
  }
  FlushLeaving(true);
  world_.reset();
}

// ---- membership --------------------------------------------------------------------------

uint32_t BulletWorld::Add(Collider& c) {
  if (!prepared_.empty() && TakePrepared(c)) return c.physicsId_;
  auto e = std::make_unique<ColliderEntry>();
  // Ids rise in order of registration; Sync visits colliders by id, and the order of a contact
  // pair's two sides follows from it.
  e->id = nextColliderId_++;
  e->collider = &c;
  e->transform = &c.GetTransform();
  e->gameObject = &c.GetGameObject();
  e->kind = c.Shape();
  Listen(*e);
  // No Bullet object yet: the next Sync builds it, so several changes made before then cost one
  // build.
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
  RetireObject(*e);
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
  // The new body may claim colliders beneath it, so the next Sync must look up every collider's
  // owner again.
  ++bodiesGeneration_;
}

void BulletWorld::Remove(Rigidbody& rb) {
  BodyEntry* b = rb.entry_;
  if (!b) return;
  if (b->body && b->inWorld) leaving_.push_back({std::move(b->body), std::move(b->compound)});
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
  // The listener lives inside the entry, and colliders_ holds entries by pointer, so its address
  // stays put when the vector grows.
  e.transform->AddPoseListener(e.listener);
}

void BulletWorld::RetireObject(ColliderEntry& e) {
  if (!e.object) return DropObject(e);
  leaving_.push_back({std::move(e.object), std::move(e.btShape)});
  DropObject(e);
}

void BulletWorld::FlushLeaving(bool all) {
  if (leaving_.empty() && fading_.empty()) return;
  btOverlappingPairCache* cache = broadphase_.getOverlappingPairCache();
  btNullPairCache none;
  if (!leaving_.empty()) {
    // One pass over the pair cache ends every pair of the leaving objects (their algorithms
    // and manifolds go, and the dispatcher notes the manifolds as gone). Then they leave
    // with an empty cache in its place, which they have nothing left in: the world's own
    // objects at once, those of the broadphase alone made inert and left a slice a call.
    PointerSet proxies;
    for (const Leaving& l : leaving_) proxies.Insert(l.object->getBroadphaseHandle());
    struct EndPairs final : btOverlapCallback {
      const PointerSet* proxies;
      bool processOverlap(btBroadphasePair& pair) override {
        return proxies->Contains(pair.m_pProxy0) || proxies->Contains(pair.m_pProxy1);
      }
    } end;
    end.proxies = &proxies;
    if (cache->getNumOverlappingPairs() > 0) cache->processAllOverlappingPairs(&end, &dispatcher_);
    broadphase_.m_paircache = &none;
    for (Leaving& l : leaving_) {
      if (l.object->getWorldArrayIndex() >= 0) {
        world_->removeCollisionObject(l.object.get());
        continue;
      }
      btBroadphaseProxy* proxy = l.object->getBroadphaseHandle();
      proxy->m_collisionFilterGroup = 0;
      proxy->m_collisionFilterMask = 0;
      fading_.push_back(std::move(l));
    }
    broadphase_.m_paircache = cache;
    leaving_.clear();
  }
  if (fading_.empty()) return;
  const size_t n = all ? fading_.size() : std::min(fading_.size(), kFadePerFlush);
  broadphase_.m_paircache = &none;
  for (size_t i = fading_.size() - n; i < fading_.size(); ++i) RemoveObject(*fading_[i].object);
  broadphase_.m_paircache = cache;
  fading_.resize(fading_.size() - n);
}

void BulletWorld::Compact() {
  // Must come before colliders_ is pruned: it reads alive through pointers to entries that the
  // next line frees.
  std::erase_if(queue_, [](const ColliderEntry* e) { return !e->alive; });
  std::erase_if(colliders_, [](const auto& e) { return !e->alive; });
  std::erase_if(bodies_, [](const auto& b) { return !b->alive; });
  needsCompact_ = false;
}

// ---- stepping ----------------------------------------------------------------------------

void BulletWorld::Simulate(float dt) {
  // One step of exactly dt: no sub-stepping, no interpolation.
  world_->stepSimulation(dt, 0, dt);
  ++steps_;
}

// Kinematic bodies are driven by the scene, so nothing is read back for them. A sleeping body
// skips the transform write, which would queue its colliders for no reason, but still has its
// velocities copied.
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
    // Both copies are set together, because ApplyInputs reads a difference between them as a write
    // by the game.
    rb.velocity = b->syncedVelocity = ToVec(body.getLinearVelocity());
    rb.angularVelocity = b->syncedAngularVelocity = ToVec(body.getAngularVelocity());
  }
}

// Finds the collider behind a Bullet object, using the child index when the body has a compound.
// Gives null for a body without parts and, with a compound, for an index out of range, such as the
// -1 of a ray hit without shape info.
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
  // For a compound body the point's index names the child that was hit, which Resolve turns into
  // the part.
  ColliderEntry* e0 = Resolve(m->getBody0(), pt.m_index0);
  ColliderEntry* e1 = Resolve(m->getBody1(), pt.m_index1);
  // Staged colliders stay unreported until they are adopted, and dead entries have no collider to
  // report.
  if (!e0 || !e1 || e0 == e1 || !e0->alive || !e1->alive || e0->staged || e1->staged) return;
  if (!LayersCollide(e0->layer, e1->layer)) return;
  const bool trigger = e0->mode == EntryMode::Trigger || e1->mode == EntryMode::Trigger;
  // With no trigger involved, at least one side must belong to a dynamic body: two kinematic
  // bodies that overlap report nothing.
  if (!trigger && !dynamicPart(e0) && !dynamicPart(e1)) return;
  // The lower id becomes a, whichever way round Bullet stored the two. With id 7 on body 0 and id
  // 3 on body 1, a is 3 and swapped is true, which later flips normal and velocity.
  const bool swap = e0->id > e1->id;
  raw.push_back(
      {ContactTracker::PairKey(e0->id, e1->id, trigger), swap ? e1 : e0, swap ? e0 : e1, m, swap});
}

// Lists the pairs that overlap after a step, ordered by key, with up to four points for each solid
// pair. raw_ carries over between calls: contacts whose manifold was met or released are taken out
// and the met ones read afresh, so resting pairs stay listed without being looked at again.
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
    // Every manifold is read again below, so the record of released ones has nothing left to
    // correct.
    gone.clear();
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) AddRaw(dispatcher_.getManifoldByIndexInternal(i), raw);
  } else {
    changed_.Clear();
    for (const btPersistentManifold* m : met) changed_.Insert(m);
    // Bullet may reuse a released manifold's address, so the stored contact has to go even if that
    // address is in use again.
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
    // After the sort, equal keys lie side by side, so manifolds with the same key share one Touch.
    if (touching.empty() || touching.back().key != r.key) {
      ContactTracker::Touch t;
      t.key = r.key;
      t.a = r.a->collider;
      t.b = r.b->collider;
      t.bodyA = r.a->owner;
      t.bodyB = r.b->owner;
      t.trigger = r.a->mode == EntryMode::Trigger || r.b->mode == EntryMode::Trigger;
      // firstPoint and pointCount mark the pair's run in points; it is unbroken because one pair
      // is finished before the next begins.
      t.firstPoint = static_cast<uint32_t>(points.size());
      if (!t.trigger) {  // trigger messages carry no collision
        const Vec3 v0 = VelocityOf(r.manifold->getBody0());
        const Vec3 v1 = VelocityOf(r.manifold->getBody1());
        // Always a's velocity minus b's: a moving at 3 towards a resting b gives 3 in a's
        // direction.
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
      // Overlap sets the two surface points apart by its depth, so the midpoint is reported.
      cp.point = ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal points from body 1 towards body 0; ours from b towards a.
      cp.normal = ToVec(r.swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
      cp.separation = pt.getDistance();
      points.push_back(cp);
      ++t.pointCount;
    }
  }
}

// ---- settings ----------------------------------------------------------------------------

void BulletWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  a = LayerIndex(a);
  b = LayerIndex(b);
  // Leaving early matters, because a new filter generation makes the next Sync rebuild every
  // object.
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  if (ignore) {
    // Both rows are written so that lookups work either way round: for layers 2 and 5, row 2 gets
    // bit 5 and row 5 gets bit 2.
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
  // Bullet's own setGravity passes the value on to active bodies only, so sleeping ones get it
  // here and are woken to respond to it.
  for (auto& b : bodies_)
    if (b->alive && b->body && !b->kinematic && b->rb->useGravity) {
      b->body->setGravity(ToBt(gravity));
      b->body->activate(true);
    }
}

// Also false for a body that isn't registered or that no Sync has built yet.
bool BulletWorld::IsSleeping(const Rigidbody& rb) const {
  const BodyEntry* b = rb.entry_;
  return b && b->body && b->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace gw
