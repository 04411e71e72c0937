#pragma once
// Contact bookkeeping: which collider pairs touch, step to step, and the messages that follow.
//
// Each physics step hands over the pairs touching now. Compared with the pairs of the last
// step they give, in this order: OnTriggerStay for trigger pairs that go on, OnTriggerEnter /
// OnCollisionEnter for new pairs, OnTriggerExit for trigger pairs that ended. A collider that
// leaves the world (disabled, deactivated, destroyed) ends its pairs at once: the other side
// hears OnTriggerExit, and so does the leaving side while its object is still active.
//
// A message goes to every component (enabled or not) of the collider's object, while that
// object is active, and, when the collider is part of a body on another object, to every
// component of the body's object. Game code may change
// anything from inside a message; every pending message is checked again before it is sent,
// and a trigger's stay or enter is not sent once its pair has ended (its exit was heard).

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace gw {

class Collider;
class GameObject;
class Rigidbody;

enum class ContactMessage : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

class ContactTracker {
 public:
  // One pair touching in this step. `a` is the collider with the lower id.
  struct Touch {
    uint64_t key = 0;  // PairKey of the two ids
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    uint32_t firstPoint = 0;  // contact points of the pair in Step's `points`; normals from b to a
    uint32_t pointCount = 0;
    Vec3 relativeVelocity{};     // a's velocity minus b's
    Rigidbody* bodyA = nullptr;  // the body each collider is part of, if any
    Rigidbody* bodyB = nullptr;
  };

  // Orders pairs by the two collider ids; trigger and solid contacts of one pair are distinct.
  static uint64_t PairKey(uint32_t idA, uint32_t idB, bool trigger);

  // This step's touching pairs, sorted by key without duplicates.
  void Step(const std::vector<Touch>& touching, const std::vector<ContactPoint>& points);
  // Ends every pair of a collider that just left the world under `id`.
  void Leave(Collider& collider, uint32_t id);

  // Contacts fed by hand (tests): only `sensor`'s side hears them, through the same delivery.
  // A fed trigger contact lasts until it is fed an exit or one of the two colliders leaves.
  void Feed(ContactMessage message, Collider& sensor, Collider& other, const Collision* data);

  size_t PairCount() const { return pairs_.size(); }
  bool Touching(const Collider& a, const Collider& b) const;

 private:
  struct Pair {
    uint64_t key;
    Ref<Collider> a, b;
    uint32_t idA, idB;
    bool trigger;
    bool fed;
    bool hearA, hearB;
    // The body objects that also hear each side (empty when the body is the collider's own
    // object); refreshed every step the pair goes on.
    Ref<GameObject> routeA, routeB;
  };

  // The collider, if it is still the one the pair was made with (it may have left the world
  // and come back under another id).
  static Collider* Live(const Ref<Collider>& c, uint32_t id);
  void Insert(const Pair& pair);
  bool Erase(uint64_t key);
  bool Find(uint64_t key, size_t& at) const;
  void DeliverPair(ContactMessage message, const Pair& pair, const Collision* forA,
                   const Collision* forB);
  // The same, with both colliders found live just now.
  void DeliverLive(ContactMessage message, const Pair& pair, Collider& a, Collider& b,
                   const Collision* forA, const Collision* forB);
  // To one side of the pair (`self`, live as `other` is), then to its body's object; true
  // when a handler ran.
  static bool DeliverSide(ContactMessage message, const Pair& pair, bool sideB, Collider& self,
                          Collider& other, const Collision* data);
  static Ref<GameObject> RouteOf(const Collider& collider, const Rigidbody* body);

  struct Started {
    Pair pair;
    const Touch* touch;
    Ref<Rigidbody> bodyA, bodyB;  // held by ref: a message may destroy them
  };

  // A trigger pair that goes on, by its place in the set after the split.
  struct Stay {
    uint64_t key;
    uint32_t index;
  };

  std::vector<Pair> pairs_;  // sorted by key
  uint64_t edits_ = 0;       // changes when a pair joins or leaves the set
  std::vector<Stay> stays_;
  std::vector<Pair> ended_;
  std::vector<Started> started_;
};

}  // namespace gw
