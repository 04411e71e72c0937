#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

namespace {

// For ids below 2^31 PairKey fills bits 0 to 61, which leaves the top two for these flags. Sorted
// by key, solid pairs come before trigger pairs, and fed trigger pairs, with both bits set, come
// last.
constexpr uint64_t kTriggerBit = uint64_t{1} << 63;
constexpr uint64_t kFedBit = uint64_t{1} << 62;

// The components of one object, held by ref: a message may destroy any of them.
class Receivers {
 public:
  // Those whose class handles the message (`bit`, a CallbackBits value): the others'
  // handlers do nothing.
  Receivers(const GameObject& go, uint8_t bit) {
    const auto& components = go.Components();
    for (size_t i = 0; i < components.size(); ++i)
      if (go.CallbacksOf(i) & bit) Push(components[i].get());
  }
  size_t Size() const { return heap_.empty() ? count_ : heap_.size(); }
  // The first is live until game code runs: it needs no lookup.
  Component* First() const { return first_; }
  Component* At(size_t i) const { return (heap_.empty() ? inline_[i].ref : heap_[i]).Get(); }

 private:
  void Push(Component* c) {
    if (Size() == 0) first_ = c;
    if (heap_.empty() && count_ < kInline) {
      new (&inline_[count_++].ref) Ref<Component>(c);
      return;
    }
    if (heap_.empty())
      for (size_t i = 0; i < count_; ++i) heap_.push_back(inline_[i].ref);
    heap_.push_back(Ref<Component>(c));
  }
  static_assert(std::is_trivially_destructible_v<Ref<Component>>);
  // Left unset until used: this is built for every message sent.
  union Slot {
    Slot() {}
    Ref<Component> ref;
  };
  static constexpr size_t kInline = 12;
  Slot inline_[kInline];
  size_t count_ = 0;
  Component* first_ = nullptr;
  std::vector<Ref<Component>> heap_;
};

uint8_t BitOf(ContactMessage message) {
  switch (message) {
    case ContactMessage::TriggerEnter:
      return kHasTriggerEnter;
    case ContactMessage::TriggerStay:
      return kHasTriggerStay;
    case ContactMessage::TriggerExit:
      return kHasTriggerExit;
    case ContactMessage::CollisionEnter:
      return kHasCollisionEnter;
  }
  return 0;
}

// A trigger's enter or stay is sent only while both colliders are in the world as the pair's:
// a handler that ended the pair had its exit heard already. An exit, or a collision (which
// has none), still reaches the sides that exist.
bool EndsWithPair(ContactMessage message) {
  return message == ContactMessage::TriggerEnter || message == ContactMessage::TriggerStay;
}

// Sends `message` to the components of `go` that handle it; `go` and `other` are live when
// it is called. A handler may change anything: after each, `again()` gives the other
// collider if the message is still to be sent, and the object must still be active.
// True when a handler ran.
template <class Again>
bool SendToObject(ContactMessage message, GameObject& go, Collider& other, const Again& again,
                  const Collision* data) {
  const uint8_t bit = BitOf(message);
  if (!go.ActiveInHierarchy() || !(go.ComponentCallbacks() & bit)) return false;
  Receivers receivers(go, bit);
  const Ref<GameObject> target(go);
  Collider* o = &other;
  for (size_t i = 0; i < receivers.Size(); ++i) {
    Component* c = i == 0 ? receivers.First() : receivers.At(i);
    if (i > 0) {
      o = again();
      const GameObject* g = target.Get();
      if (!o || !g || !g->ActiveInHierarchy()) return true;
    }
    if (!c) continue;
    switch (message) {
      case ContactMessage::TriggerEnter:
        c->OnTriggerEnter(*o);
        break;
      case ContactMessage::TriggerStay:
        c->OnTriggerStay(*o);
        break;
      case ContactMessage::TriggerExit:
        c->OnTriggerExit(*o);
        break;
      case ContactMessage::CollisionEnter:
        c->OnCollisionEnter(const_cast<Collision&>(*data));
        break;
    }
  }
  return true;
}

// The collision as one side sees it: the other collider and its body, normals pointing at
// this side.
Collision SideOf(const Collision& fromA, Collider& other, Rigidbody* otherBody, bool forB) {
  Collision c = fromA;
  c.collider = &other;
  c.rigidbody = otherBody;
  if (forB) {
    // If a sees a relative velocity of (2, 0, 0), b sees (-2, 0, 0); points and separations are
    // the same for both.
    c.relativeVelocity = -c.relativeVelocity;
    for (ContactPoint& p : c.contacts) p.normal = -p.normal;
  }
  return c;
}

}  // namespace

uint64_t ContactTracker::PairKey(uint32_t idA, uint32_t idB, bool trigger) {
  // With the lower id first, both argument orders give one key: ids 5 and 3 become (3 << 31) | 5.
  if (idA > idB) std::swap(idA, idB);
  uint64_t key = (uint64_t{idA} << 31) | (idB & 0x7fffffffu);
  return trigger ? key | kTriggerBit : key;
}

Collider* ContactTracker::Live(const Ref<Collider>& c, uint32_t id) {
  Collider* collider = c.Get();
  return collider && collider->physicsId_ == id ? collider : nullptr;
}

void ContactTracker::Insert(const Pair& pair) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), pair.key,
                             [](const Pair& p, uint64_t k) { return p.key < k; });
  // A key already present leaves both the set and edits_ as they were.
  if (it != pairs_.end() && it->key == pair.key) return;
  pairs_.insert(it, pair);
  ++edits_;
}

bool ContactTracker::Erase(uint64_t key) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, uint64_t k) { return p.key < k; });
  if (it == pairs_.end() || it->key != key) return false;
  pairs_.erase(it);
  ++edits_;
  return true;
}

bool ContactTracker::Find(uint64_t key, size_t& at) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, uint64_t k) { return p.key < k; });
  if (it == pairs_.end() || it->key != key) return false;
  at = static_cast<size_t>(it - pairs_.begin());
  return true;
}

// Compares the colliders and not a key, so solid, trigger and fed pairs all count, in either
// order.
bool ContactTracker::Touching(const Collider& a, const Collider& b) const {
  for (const Pair& p : pairs_)
    if ((p.a.Get() == &a && p.b.Get() == &b) || (p.a.Get() == &b && p.b.Get() == &a)) return true;
  return false;
}

// Returns an empty route when the body sits on the collider's own object, which would otherwise
// hear the message twice.
Ref<GameObject> ContactTracker::RouteOf(const Collider& collider, const Rigidbody* body) {
  if (!body || &body->GetGameObject() == &collider.GetGameObject()) return {};
  return Ref<GameObject>(&body->GetGameObject());
}

bool ContactTracker::DeliverSide(ContactMessage message, const Pair& pair, bool sideB,
                                 Collider& self, Collider& other, const Collision* data) {
  const Ref<Collider>& selfRef = sideB ? pair.b : pair.a;
  const Ref<Collider>& otherRef = sideB ? pair.a : pair.b;
  const bool endable = EndsWithPair(message);
  auto again = [&]() -> Collider* {
    if (!endable) return otherRef.Get();
    return Live(selfRef, sideB ? pair.idB : pair.idA) ? Live(otherRef, sideB ? pair.idA : pair.idB)
                                                      : nullptr;
  };
  const bool ran = SendToObject(message, self.GetGameObject(), other, again, data);
  GameObject* body = (sideB ? pair.routeB : pair.routeA).Get();
  if (!body) return ran;
  Collider* o = &other;
  if (ran) {
    if (!endable && !selfRef) return true;
    o = again();
    if (!o) return true;
  }
  return SendToObject(message, *body, *o, again, data) || ran;
}

void ContactTracker::DeliverPair(ContactMessage message, const Pair& pair, const Collision* forA,
                                 const Collision* forB) {
  Collider* a = pair.a.Get();
  Collider* b = pair.b.Get();
  if (a && b) DeliverLive(message, pair, *a, *b, forA, forB);
}

void ContactTracker::DeliverLive(ContactMessage message, const Pair& pair, Collider& a, Collider& b,
                                 const Collision* forA, const Collision* forB) {
  Collider* liveA = &a;
  Collider* liveB = &b;
  if (pair.hearA && DeliverSide(message, pair, false, a, b, forA)) {
    const bool endable = EndsWithPair(message);
    liveA = endable ? Live(pair.a, pair.idA) : pair.a.Get();
    liveB = endable ? Live(pair.b, pair.idB) : pair.b.Get();
    if (!liveA || !liveB) return;
  }
  if (pair.hearB) DeliverSide(message, pair, true, *liveB, *liveA, forB);
}

void ContactTracker::Step(const std::vector<Touch>& touching,
                          const std::vector<ContactPoint>& points) {
  // Split into what goes on, what starts and what ended before any game code runs; the
  // pair set then holds only pairs that go on (kept in place, in order), and new pairs join
  // it as they are announced. Kept between steps for their capacity (a step does not run
  // inside another).
  std::vector<Stay>& stays = stays_;
  std::vector<Pair>& ended = ended_;
  std::vector<Started>& started = started_;
  stays.clear();
  ended.clear();
  started.clear();
  size_t kept = 0, i = 0, j = 0;
  const size_t had = pairs_.size();
  auto keep = [&](size_t from) -> Pair& {
    if (kept != from) pairs_[kept] = pairs_[from];
    return pairs_[kept++];
  };
  while (i < had || j < touching.size()) {
    if (i < had && pairs_[i].fed) {
      keep(i++);
      continue;
    }
    if (j == touching.size() || (i < had && pairs_[i].key < touching[j].key)) {
      ended.push_back(pairs_[i++]);
    } else if (i == had || touching[j].key < pairs_[i].key) {
      const Touch& t = touching[j++];
      Pair p{t.key,
             Ref<Collider>(t.a),
             Ref<Collider>(t.b),
             t.a->physicsId_,
             t.b->physicsId_,
             t.trigger,
             false,
             true,
             true,
             RouteOf(*t.a, t.bodyA),
             RouteOf(*t.b, t.bodyB)};
      started.push_back({p, &t, Ref<Rigidbody>(t.bodyA), Ref<Rigidbody>(t.bodyB)});
    } else {
      const Touch& t = touching[j++];
      Pair& p = keep(i++);
      p.routeA = RouteOf(*t.a, t.bodyA);
      p.routeB = RouteOf(*t.b, t.bodyB);
      if (p.trigger) stays.push_back({p.key, static_cast<uint32_t>(kept - 1)});
    }
  }
  pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(kept), pairs_.end());

  // Until a message ends or starts a pair, every pair that goes on is where the split left it.
  const uint64_t edits = edits_;
  for (const Stay& stay : stays) {
    size_t at = stay.index;
    if (edits_ != edits && !Find(stay.key, at)) continue;
    const Pair p = pairs_[at];  // a copy: game code may change the set while it hears this
    Collider* a = Live(p.a, p.idA);
    Collider* b = a ? Live(p.b, p.idB) : nullptr;
    if (b) DeliverLive(ContactMessage::TriggerStay, p, *a, *b, nullptr, nullptr);
  }

  for (const Started& s : started) {
    const Pair& p = s.pair;
    Collider* a = Live(p.a, p.idA);
    Collider* b = a ? Live(p.b, p.idB) : nullptr;
    if (!b) continue;
    Insert(p);
    if (p.trigger) {
      DeliverLive(ContactMessage::TriggerEnter, p, *a, *b, nullptr, nullptr);
      continue;
    }
    Collision fromA;
    fromA.relativeVelocity = s.touch->relativeVelocity;
    fromA.contacts.assign(points.begin() + s.touch->firstPoint,
                          points.begin() + s.touch->firstPoint + s.touch->pointCount);
    Collision forA = SideOf(fromA, *b, s.bodyB.Get(), false);
    Collision forB = SideOf(fromA, *a, s.bodyA.Get(), true);
    DeliverLive(ContactMessage::CollisionEnter, p, *a, *b, &forA, &forB);
  }

  for (const Pair& p : ended)
    if (p.trigger) DeliverPair(ContactMessage::TriggerExit, p, nullptr, nullptr);
}

void ContactTracker::Leave(Collider&, uint32_t id) {
  if (id == 0) return;
  // A local list, because Leave can run from a handler while Step is still looping over ended_.
  std::vector<Pair> ended;
  ++edits_;
  // All pairs go before the first exit is sent, so a nested Leave cannot end them again. The order
  // of the rest is kept, as the binary searches need.
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.idA != id && p.idB != id) return false;
    ended.push_back(p);
    return true;
  });
  // The leaving side hears its exit too if its object is still active (SendToObject checks).
  for (const Pair& p : ended)
    if (p.trigger) DeliverPair(ContactMessage::TriggerExit, p, nullptr, nullptr);
}

void ContactTracker::Feed(ContactMessage message, Collider& sensor, Collider& other,
                          const Collision* data) {
  const uint32_t s = sensor.physicsId_, o = other.physicsId_;
  if (s == 0 || o == 0 || s == o) return;
  const bool sensorIsA = s < o;
  Pair p{PairKey(s, o, message != ContactMessage::CollisionEnter) | kFedBit,
         Ref<Collider>(sensorIsA ? &sensor : &other),
         Ref<Collider>(sensorIsA ? &other : &sensor),
         std::min(s, o),
         std::max(s, o),
         message != ContactMessage::CollisionEnter,
         true,
         sensorIsA,
         !sensorIsA,
         {},
         {}};
  Ref<GameObject>& route = sensorIsA ? p.routeA : p.routeB;
  route = RouteOf(sensor, sensor.AttachedRigidbody());
  Collider& a = sensorIsA ? sensor : other;
  Collider& b = sensorIsA ? other : sensor;
  switch (message) {
    case ContactMessage::TriggerEnter:
      Insert(p);
      break;
    case ContactMessage::TriggerStay:
      break;
    case ContactMessage::TriggerExit:
      Erase(p.key);
      break;
    case ContactMessage::CollisionEnter: {
      Collision side = data ? *data : Collision{};
      side.collider = &other;
      side.rigidbody = other.AttachedRigidbody();
      DeliverLive(message, p, a, b, &side, &side);
      return;
    }
  }
  DeliverLive(message, p, a, b, nullptr, nullptr);
}

}  // namespace gw
