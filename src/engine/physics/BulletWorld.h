#pragma once
// The Bullet side of the physics world. Internal to this module: only its .cpp files include
// this header (Bullet's headers stay out of every public one).
//
// Every live collider has an entry. A trigger is a ghost object; until it first moves it pairs
// only with what moves (dynamic and kinematic bodies, moved colliders, moved triggers), and
// from then on with static colliders too. One that does not move sleeps, as static objects
// do, so Bullet only tests it against what moves. A solid collider without a body is
// a static object until its transform first moves; from then on it is a kinematic object
// (mass 0, kinematic flag, never deactivated) so that it pushes what it meets. A solid
// collider with a body is a part of that body's shape (a compound when there are several).
// Entries are rebuilt when what Bullet was told no longer matches the scene.

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PointerSet.h"

namespace gw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct BodyEntry;
class BulletWorld;
class World;

struct Pose {
  Vec3 position{0, 0, 0};
  Quat rotation = QuatIdentity;
  friend bool operator==(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation;
  }
};

// What a collider's shape looks like in world units.
struct ShapeDesc {
  ColliderShape kind = ColliderShape::Box;
  Vec3 dims{0, 0, 0};  // box: half extents; sphere: radius in x; capsule: radius, half cylinder
  int axis = 1;        // capsule axis
  friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

enum class EntryMode : uint8_t { None, Static, Moving, Trigger, Part };

// What a collider's component says, as last synced: when neither this nor its transform's
// pose changed, the entry is left as it is.
struct ColliderSettings {
  Vec3 center{0, 0, 0};
  Vec3 size{0, 0, 0};  // box: size; sphere: radius in x; capsule: radius, height
  int axis = 0;
  float friction = 0, bounciness = 0;
  int layer = 0;
  bool trigger = false;
  friend bool operator==(const ColliderSettings&, const ColliderSettings&) = default;
};

struct ColliderEntry {
  // What every sync reads of a collider that did not move, kept in the entry's first line.
  Collider* collider = nullptr;  // valid while registered: it unregisters before it is freed
  BodyEntry* body = nullptr;     // for parts
  ColliderSettings settings;     // what the component said at the last sync
  EntryMode mode = EntryMode::None;
  // Its transform's pose or the component's settings may have changed since the last sync
  // (or it never synced).
  bool moved = true;
  // A setter of the component ran since the last sync: `settings` may no longer be what it
  // says. Otherwise (and while no object changed its layer) a sync reads neither the
  // component nor its object.
  bool changed = true;
  bool queued = false;  // in the world's list of entries the next sync looks at
  // A static collider or trigger is awake for the step after it was built or moved, so that
  // Bullet meets it with what it overlaps; then it sleeps (it keeps its contacts) until it
  // moves again. Sleeping statics and triggers are never tested against each other.
  bool awake = false;
  // A trigger that moved since it was first built: it meets static colliders and resting
  // triggers too (a resting one meets only what moves).
  bool hasMoved = false;
  ColliderShape kind = ColliderShape::Box;

  uint32_t id = 0;
  bool alive = true;
  bool staged = false;  // prepared for a scene that is not open yet (see Prepare)
  // Prepared for a hidden subtree (StageHidden): kept after a staged scene opens, until its
  // collider is enabled or destroyed (`ref` tells).
  bool hidden = false;
  Ref<Collider> ref;
  uint32_t adoptBatch = 0;
  Transform* transform = nullptr;  // the collider's, and its object's (fixed for its life)
  GameObject* gameObject = nullptr;
  ShapeDesc shape;
  int layer = 0;
  uint32_t ownerBody = 0;  // id of the body this collider belongs to (0: none)
  // The nearest Rigidbody up the hierarchy, looked up again only when the chain of parents
  // or the set of bodies changed.
  Rigidbody* owner = nullptr;
  uint64_t chainKey = 0;
  uint32_t hierarchyVersion = 0;
  uint32_t bodiesGeneration = 0;
  uint32_t filterGeneration = 0;
  float friction = 0.5f, restitution = 0;
  Pose pose;  // world pose (static, moving, trigger) or pose relative to the body (part)
  // What the last sync read: the transform's pose version and the component's settings.
  bool synced = false;
  uint32_t poseVersion = 0;
  uint32_t scaleVersion = 0;  // World::ScaleVersion when the shape's scale was read
  // What a part's pose relative to its body was last worked out from. While the parents, the
  // scales and the transforms from the part up to the body are as they were, and the body is
  // scaled uniformly, the body's moves leave that pose as it is.
  struct PlaceKey {
    uint32_t hierarchy = 0, scale = 0, locals = 0;
    bool operator==(const PlaceKey&) const = default;
  } placeKey;
  uint64_t wokenAtStep = 0;
  // Queues the entry when the transform turns stale.
  struct MoveListener final : PoseListener {
    ColliderEntry* entry = nullptr;
    BulletWorld* world = nullptr;
    void PoseMayHaveChanged() override;
  } listener;
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // own object: static, moving, trigger
};

struct BodyEntry {
  uint32_t id = 0;
  Rigidbody* rb = nullptr;         // valid while registered
  Transform* transform = nullptr;  // the body's (fixed for its life)
  // Its object's layer, read again when any object's layer changed.
  uint32_t layersSeen = 0;
  int objectLayer = 0;
  bool alive = true;
  bool dirty = true;
  // Its parts in registration order; CollectParts gathers them anew into nextParts and
  // swaps when they differ.
  std::vector<ColliderEntry*> parts, nextParts;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  bool inWorld = false;
  // What the built body was made from.
  bool kinematic = false;
  float mass = 0;
  int layer = 0;
  uint32_t filterGeneration = 0;
  bool useGravity = true;
  float drag = -1, angularDrag = -1;
  int factorsKey = -1;
  Pose pose;  // the transform's world pose when last read or written
  Vec3 syncedVelocity{}, syncedAngularVelocity{};
  Vec3 stepStartVelocity{};  // what the body went into the last step with
};

// Bullet's dispatcher, noting the manifolds of the pairs its narrowphase met in a step (as the
// pair's algorithm lists them: one per pair of objects, or one per pair of parts of a
// compound) and the manifolds that went away or were emptied. A manifold of a pair it did not
// meet (both objects asleep or static) keeps its points as they were, so the contacts read
// from it in the last step still hold.
class TrackingDispatcher final : public btCollisionDispatcher {
 public:
  explicit TrackingDispatcher(btCollisionConfiguration* config);
  void releaseManifold(btPersistentManifold* manifold) override;
  void clearManifold(btPersistentManifold* manifold) override;

  // Replaces `out` with the manifolds of the pairs met since the last call. Call it between
  // steps: a pair's algorithm lives until the next step's broadphase drops the pair.
  void MetManifolds(std::vector<const btPersistentManifold*>& out);
  // The manifolds gone since the caller last cleared this.
  std::vector<const btPersistentManifold*> gone;

 private:
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                   const btDispatcherInfo& info);
  std::vector<btCollisionAlgorithm*> met;  // the algorithms of the pairs met
  btManifoldArray scratch_;
};

class BulletWorld {
 public:
  // The colliders and bodies are `scene`'s: its change counters tell the sync what moved.
  explicit BulletWorld(const World& scene);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  uint32_t Add(Collider& collider);
  // Returns the id the collider had (0 when it was not in the world).
  uint32_t Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // The entry's transform moved or its component's settings changed: the next sync reads it.
  void Touch(ColliderEntry& e) {
    e.moved = true;
    Queue(e);
  }
  void Changed(ColliderEntry& e) {
    e.changed = true;
    Touch(e);
  }

  // Builds the colliders without a body of a staged scene (`roots`), `budget` of them a
  // call, into Bullet's broadphase in a group that pairs with nothing (they are static: they
  // would meet nothing of each other), unseen by queries. Add takes an entry over when its
  // collider is enabled unchanged: it joins the real groups, what moves in the world is
  // paired with it at the next sync, and that step's contacts are read from every manifold,
  // as if it had been built there. True once every collider is prepared.
  bool Prepare(const std::vector<GameObject*>& roots, size_t budget);
  // Drops what was prepared for a staged scene and not taken over.
  void DropPrepared();
  // Builds the colliders a hidden (inactive) subtree will have once it is switched on, as
  // Prepare does, `budget` of them each PrepareHidden call: they meet nothing and no query
  // sees them until the subtree is switched on unchanged, which takes them over.
  void StageHidden(GameObject& root);
  // True once nothing staged with StageHidden is left to build. Also drops, `budget` a call,
  // what was prepared for colliders destroyed while hidden.
  bool PrepareHidden(size_t budget);
  // Takes a slice of what left the scene out of Bullet (frames without a step do it too).
  void LeaveSlice() { FlushLeaving(); }

  // Brings Bullet up to date with the scene. A step also hands over forces and velocities;
  // a query's sync does nothing while no collider moved or changed since the last sync.
  void Sync(bool forStep);
  void Simulate(float dt);
  void WriteBack();
  // The pairs touching now, sorted by key, and their contact points.
  void GatherTouching(std::vector<ContactTracker::Touch>& touching,
                      std::vector<ContactPoint>& points);

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, bool hitTriggers,
               bool all, std::vector<RaycastHit>& hits);

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const;
  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);
  bool IsSleeping(const Rigidbody& rb) const;

  size_t ColliderCount() const { return colliders_.size(); }
  // How many colliders the last sync looked at.
  size_t LastSyncVisited() const { return visiting_.size(); }
  size_t BodyCount() const { return bodies_.size(); }
  size_t ProxyCount() const {
    return static_cast<size_t>(broadphase_.m_sets[0].m_leaves + broadphase_.m_sets[1].m_leaves);
  }
  size_t PairCount() const {
    return static_cast<size_t>(const_cast<btDbvtBroadphase&>(broadphase_)
                                   .getOverlappingPairCache()
                                   ->getNumOverlappingPairs());
  }

 private:
  class PairFilter;
  struct RawContact;

  void Compact();
  bool UpToDate() const;
  void Queue(ColliderEntry& e) {
    if (e.queued || e.staged) return;
    e.queued = true;
    queue_.push_back(&e);
  }
  void Listen(ColliderEntry& e);
  void CollectParts();
  void SyncCollider(ColliderEntry& e, bool recheck);
  void Settle(ColliderEntry& e);
  void Wake(ColliderEntry& e);
  void SyncBody(BodyEntry& b, bool forStep);
  void BuildCollider(ColliderEntry& e, EntryMode mode, const ShapeDesc& shape, const Pose& pose);
  ColliderEntry* PrepareOne(Collider& c);
  // The entry prepared for `c`, if any; one left by a destroyed collider is dropped.
  ColliderEntry* FindPrepared(const Collider& c);
  void DropPreparedEntry(ColliderEntry& e);
  bool TakePrepared(Collider& c);
  void AddRaw(const btPersistentManifold* m, std::vector<RawContact>& raw) const;
  void DropObject(ColliderEntry& e);
  // As DropObject, but the object stays in Bullet until the next FlushLeaving.
  void RetireObject(ColliderEntry& e);
  // Takes the objects of colliders and bodies that left out of Bullet: their pairs all at
  // once, and what rests in the broadphase alone kFadePerFlush a call (`all`: every one).
  void FlushLeaving(bool all = false);
  // Adds a collider's object to Bullet, or to `adding_` while a sync builds colliders.
  void Insert(btCollisionObject& object, int group, int mask);
  // Out of Bullet's world, or of its broadphase alone for what rests (Insert).
  void RemoveObject(btCollisionObject& object);
  void AddPending();
  // Resting objects of a batch, into the broadphase's still set as one subtree (returned),
  // paired with nothing yet.
  struct Adding;
  struct StillKey {
    btVector3 centre;
    btDbvtProxy* proxy;
    uint32_t code;  // Morton code of the centre
  };
  btDbvtNode* InsertStill(std::vector<Adding*>& batch);
  static void OrderStill(std::vector<StillKey>& keys, std::vector<StillKey>& scratch);
  static btDbvtNode* BuildStill(const std::vector<StillKey>& keys, size_t begin, size_t end,
                                btDbvtNode* parent);
  // Pairs what moves with the resting objects of a batch's subtree.
  void PairMovers(const btDbvtNode* batch);
  void BuildBody(BodyEntry& b, const Pose& pose);
  void DropBody(BodyEntry& b);
  void ApplyBodySettings(BodyEntry& b);
  void ApplyInputs(BodyEntry& b);
  ColliderEntry* Resolve(const btCollisionObject* o, int childIndex) const;
  Pose WorldPoseOf(const ColliderEntry& e) const;

  const World& scene_;
  btDefaultCollisionConfiguration config_;
  TrackingDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<PairFilter> filter_;
  btEmptyShape emptyShape_;

  std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in registration order (by id)
  // The entries the next sync looks at: moved, changed, new or awake; the others stay as
  // they are. While no layer, body or layer rule changes, a sync reads nothing else.
  std::vector<ColliderEntry*> queue_, visiting_;
  // A collider joined or left a body since the bodies' parts were last collected.
  bool partsChanged_ = false;
  // Staged colliders still to prepare, and the prepared entries by collider.
  std::vector<Collider*> toPrepare_;
  size_t prepareAt_ = 0;
  bool preparing_ = false;
  std::unordered_map<const Collider*, std::unique_ptr<ColliderEntry>> prepared_;
  std::vector<ColliderEntry*> preparedAwake_;
  // Hidden subtrees' colliders still to build, and the hidden entries built (looked over a
  // slice a call, to drop those whose collider was destroyed while hidden).
  std::vector<Ref<Collider>> hiddenQueue_;
  size_t hiddenAt_ = 0;
  std::vector<const Collider*> hiddenKeys_;
  size_t sweepAt_ = 0;
  bool adopted_ = false;   // entries taken over since the last sync
  bool fullScan_ = false;  // the next contacts are read from every manifold
  uint32_t adoptBatch_ = 1;
  std::vector<std::unique_ptr<BodyEntry>> bodies_;
  // Shapes of parts that left or changed, kept until their body's compound is rebuilt.
  std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
  // Objects of colliders and bodies that left the scene, still in Bullet: removing them one
  // by one would scan the pair cache for each, so a scene's worth leaves in one pass at the
  // next sync (before anything reads Bullet again).
  struct Leaving {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
  };
  std::vector<Leaving> leaving_;
  // Left objects that rested in the broadphase alone: inert (they pair with nothing and no
  // query sees them), they leave its tree a slice a flush, so that the frame a level of
  // thousands of patches is left in does not take all of them out.
  std::vector<Leaving> fading_;
  // Objects a sync built, added to Bullet together once its colliders are read.
  struct Adding {
    btCollisionObject* object;
    int group, mask;
    btVector3 low, high;  // a resting object's bounds, for a batch
  };
  std::vector<Adding> adding_;
  std::vector<StillKey> stillKeys_, stillScratch_;  // scratch of InsertStill
  bool batching_ = false;
  std::vector<RawContact> raw_, kept_;  // last step's overlapping manifolds; scratch
  std::vector<const btPersistentManifold*> metManifolds_;
  PointerSet changed_;  // this step's met and gone manifolds
  bool needsCompact_ = false;
  uint64_t steps_ = 0;  // steps simulated
  uint32_t nextColliderId_ = 1;
  uint32_t nextBodyId_ = 1;
  uint32_t filterGeneration_ = 0;
  uint32_t bodiesGeneration_ = 1;
  // What the last sync saw of what every collider depends on.
  uint32_t syncedFilterGeneration_ = ~0u, syncedBodiesGeneration_ = ~0u, syncedLayers_ = 0;
  uint32_t ignore_[32] = {};
  Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace gw
