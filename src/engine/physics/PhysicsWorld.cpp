/*
 * Ties the Bullet backend to the contact tracker. A step syncs the scene in, simulates, writes
 * poses back, then gathers touching pairs for the tracker, which sends the messages. Queries sync
 * first too, so they can run between steps. Colliders and bodies are added and removed through the
 * backend, and a collider's removal also ends its contacts.
 */
#include "engine/physics/PhysicsWorld.h"

#include <chrono>

#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

namespace {
using WallClock = std::chrono::steady_clock;
double Seconds(WallClock::time_point from, WallClock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}
}  // namespace

PhysicsWorld::PhysicsWorld(Run& run) : bullet_(std::make_unique<BulletWorld>(run.GetWorld())) {}
// Defined here because the header only declares BulletWorld, and unique_ptr needs the full type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(Run& run) { Step(run.GetTime().deltaTime); }

bool PhysicsWorld::PrepareStaged(Run&, const std::vector<GameObject*>& roots, size_t budget) {
  return bullet_->Prepare(roots, budget);
}

void PhysicsWorld::StagedDone(Run&) { bullet_->DropPrepared(); }

void PhysicsWorld::BeginFrame(Run&) {
  hiddenDone_ = bullet_->PrepareHidden(kHiddenPerFrame);
  bullet_->LeaveSlice();
}

void PhysicsWorld::StageHidden(GameObject& root) {
  bullet_->StageHidden(root);
  // Cleared even if the subtree has no colliders: HiddenStaged stays false until a later
  // BeginFrame finds nothing left to build.
  hiddenDone_ = false;
}

bool PhysicsWorld::HiddenStaged() const { return hiddenDone_; }

void PhysicsWorld::Step(float dt) {
  const auto t0 = WallClock::now();
  bullet_->Sync(true);
  const auto t1 = WallClock::now();
  bullet_->Simulate(dt);
  const auto t2 = WallClock::now();
  // Poses are written back before contacts go out, so message handlers see the transforms of this
  // step.
  bullet_->WriteBack();
  const auto t3 = WallClock::now();
  // Each Touch indexes into points_, so the two lists are filled and passed on together.
  bullet_->GatherTouching(touching_, points_);
  contacts_.Step(touching_, points_);
  const auto t4 = WallClock::now();
  // Positional, so the order must match StepStats' fields. Set after the messages: a handler that
  // calls LastStep sees the previous step, and its own running time counts as dispatch.
  stats_ = {Seconds(t0, t1),
            Seconds(t1, t2),
            Seconds(t2, t3),
            Seconds(t3, t4),
            static_cast<int>(touching_.size()),
            static_cast<int>(bullet_->LastSyncVisited())};
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                           QueryTriggers triggers, RaycastHit* hit) {
  std::vector<RaycastHit> hits;
  bullet_->Sync(false);
  // UseGlobal takes the world's setting; otherwise only Collide gives true, so Ignore skips
  // triggers even while queriesHitTriggers is on.
  const bool hitTriggers = triggers == QueryTriggers::UseGlobal
                               ? queriesHitTriggers
                               : triggers == QueryTriggers::Collide;
  if (!bullet_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, false, hits))
    return false;
  // front() relies on the backend having stored at least one hit whenever it returns true.
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  bullet_->Sync(false);
  const bool hitTriggers = triggers == QueryTriggers::UseGlobal
                               ? queriesHitTriggers
                               : triggers == QueryTriggers::Collide;
  // The result can be dropped here, as a miss shows as an empty list.
  bullet_->Raycast(origin, direction, maxDistance, layerMask, hitTriggers, true, hits);
  return hits;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  bullet_->IgnoreLayerCollision(a, b, ignore);
}
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return bullet_->GetIgnoreLayerCollision(a, b);
}
Vec3 PhysicsWorld::Gravity() const { return bullet_->Gravity(); }
void PhysicsWorld::SetGravity(Vec3 gravity) { bullet_->SetGravity(gravity); }
size_t PhysicsWorld::ColliderCount() const { return bullet_->ColliderCount(); }
size_t PhysicsWorld::BodyCount() const { return bullet_->BodyCount(); }
size_t PhysicsWorld::BroadphaseProxyCount() const { return bullet_->ProxyCount(); }
size_t PhysicsWorld::BroadphasePairCount() const { return bullet_->PairCount(); }
bool PhysicsWorld::IsSleeping(const Rigidbody& body) const { return bullet_->IsSleeping(body); }

void PhysicsWorld::Add(Collider& collider) { bullet_->Add(collider); }

void PhysicsWorld::Remove(Collider& collider) {
  // Out of the world first, so that the exits' receivers no longer see it in queries.
  const uint32_t id = bullet_->Remove(collider);
  // The tracker finds the pairs by the id the backend held the collider under, so that id comes
  // from its Remove. Exit messages go out inside this call, so game code may run before it
  // returns.
  contacts_.Leave(collider, id);
}

void PhysicsWorld::Add(Rigidbody& body) { bullet_->Add(body); }
// No contacts end here, since pairs belong to colliders, not bodies.
void PhysicsWorld::Remove(Rigidbody& body) { bullet_->Remove(body); }

}  // namespace gw
