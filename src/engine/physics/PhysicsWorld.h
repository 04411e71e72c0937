#pragma once
// The run's physics world (Run::Get<PhysicsWorld>()): a System that, once per fixed step,
// brings the backend up to date with the scene, simulates, writes dynamic bodies back to
// their transforms and dispatches contacts (see ContactTracker).
//
// Within a step: kinematic bodies and moved colliders follow their transforms, dynamic
// bodies are simulated, then OnTriggerStay / Enter / Exit and OnCollisionEnter are sent.
// Only contact points below zero distance count as touching. The same scene and inputs
// give the same poses and contacts on the same build.

#include <memory>
#include <vector>

#include "engine/core/Run.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"

namespace gw {

class BulletWorld;
class Collider;
class Rigidbody;

class PhysicsWorld final : public System {
 public:
  // Where the time of the last step went (seconds of wall clock).
  struct StepStats {
    double sync = 0;       // scene -> backend
    double simulate = 0;   // the backend's own step
    double writeBack = 0;  // dynamic bodies -> transforms
    double dispatch = 0;   // reading contacts and sending the messages
    int touchingPairs = 0;
    int collidersSynced = 0;  // colliders the sync looked at (the others did not move)
  };

  // The physics of `run`'s world (made by run.Get<PhysicsWorld>()).
  explicit PhysicsWorld(Run& run);
  ~PhysicsWorld() override;

  void FixedStep(Run& run) override;
  // Builds the staged scene's colliders that have no body into Bullet ahead of its opening,
  // where they meet nothing and nothing sees them; enabling them takes them over.
  bool PrepareStaged(Run& run, const std::vector<GameObject*>& roots, size_t budget) override;
  void StagedDone(Run& run) override;
  // Hidden subtrees' colliders staged with StageHidden are built a slice a frame, and what
  // left the scene leaves Bullet a slice a frame.
  void BeginFrame(Run& run) override;
  // Builds the colliders `root` (a hidden, inactive subtree, such as a level's content before
  // it starts) will have once it is switched on, kHiddenPerFrame of them a frame, where they
  // meet nothing and no query sees them; switching it on unchanged takes them over, so that
  // the frame it starts in does not build them (what was destroyed in between, with its
  // scene or alone, is let go within a few frames). True once every one is built.
  void StageHidden(GameObject& root);
  bool HiddenStaged() const;
  static constexpr size_t kHiddenPerFrame = 512;
  // One physics step of `dt` seconds (what FixedStep does with the fixed step).
  void Step(float dt);

  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
               QueryTriggers triggers, RaycastHit* hit);
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                     QueryTriggers triggers);

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  Vec3 Gravity() const;
  void SetGravity(Vec3 gravity);
  bool queriesHitTriggers = true;

  ContactTracker& Contacts() { return contacts_; }
  const StepStats& LastStep() const { return stats_; }
  size_t ColliderCount() const;
  size_t BodyCount() const;
  // What the backend holds: objects in its broadphase (the staged and those still leaving
  // included) and pairs it keeps of them. Resting colliders and triggers make no pairs.
  size_t BroadphaseProxyCount() const;
  size_t BroadphasePairCount() const;

  // Colliders and bodies join and leave as they are enabled and disabled.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  bool IsSleeping(const Rigidbody& body) const;

 private:
  std::unique_ptr<BulletWorld> bullet_;
  ContactTracker contacts_;
  std::vector<ContactTracker::Touch> touching_;
  std::vector<ContactPoint> points_;
  StepStats stats_;
  bool hiddenDone_ = true;  // nothing staged with StageHidden is left to build
};

}  // namespace gw
