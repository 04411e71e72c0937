/*
 * Keeps the sorted set of touching collider pairs and turns changes in it into messages. Step
 * merges the new touches with the set, Leave removes the pairs of one collider, and Feed adds or
 * removes pairs by hand; they all send through Deliver, Step and Leave by way of DeliverPair.
 * Handlers may call back into Leave or Feed while a loop is sending, so the set is brought up to
 * date before the message that depends on it, loops run over separate lists, and colliders are
 * held by ref and, where it matters, compared by registration id.
 */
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
    // The list is complete before the first handler runs, so a component added by a handler does
    // not get the message in progress.
    for (size_t i = 0; i < components.size(); ++i)
      if (go.CallbacksOf(i) & bit) Push(Ref<Component>(components[i].get()));
  }
  size_t Size() const { return heap_.empty() ? count_ : heap_.size(); }
  Component* At(size_t i) const { return (heap_.empty() ? inline_[i].ref : heap_[i]).Get(); }

 private:
  // The first 12 refs stay inline. The 13th copies those 12 to the heap and joins them there; from
  // then on a non-empty heap_ tells Size and At to disregard the inline slots.
  void Push(Ref<Component> r) {
    if (heap_.empty() && count_ < kInline) {
      // The slot's ref has not been constructed yet, so it is built in place and not assigned to.
      new (&inline_[count_++].ref) Ref<Component>(r);
      return;
    }
    if (heap_.empty())
      for (size_t i = 0; i < count_; ++i) heap_.push_back(inline_[i].ref);
    heap_.push_back(r);
  }
  // Slots never destroy their refs, which is correct only while a Ref has nothing to release.
  static_assert(std::is_trivially_destructible_v<Ref<Component>>);
  // Left unset until used: this is built for every message sent.
  union Slot {
    Slot() {}
    Ref<Component> ref;
  };
  static constexpr size_t kInline = 12;
  Slot inline_[kInline];
  size_t count_ = 0;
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

void SendToObject(ContactMessage message, const Ref<GameObject>& target, const Ref<Collider>& other,
                  const Collision* data) {
  GameObject* go = target.Get();
  const uint8_t bit = BitOf(message);
  // The object's combined callback bits let an object without a matching handler skip building the
  // list.
  if (!go || !go->ActiveInHierarchy() || !(go->ComponentCallbacks() & bit)) return;
  Receivers receivers(*go, bit);
  for (size_t i = 0; i < receivers.Size(); ++i) {
    Component* c = receivers.At(i);
    // Everything is read again on each pass because the previous handler may have destroyed or
    // deactivated it. Losing the other collider or the target ends the loop; losing one component
    // skips just that one.
    Collider* o = other.Get();
    go = target.Get();
    if (!o || !go || !go->ActiveInHierarchy()) return;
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
        // Collision messages need non-null data, while trigger messages pass null. The same
        // Collision goes to each receiver in turn.
        c->OnCollisionEnter(const_cast<Collision&>(*data));
        break;
    }
  }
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

// A live ref is not enough: a collider disabled and enabled again has a new id, and a pair
// recorded under the old one must not speak for it.
bool ContactTracker::Valid(const Ref<Collider>& c, uint32_t id) {
  const Collider* collider = c.Get();
  return collider && collider->physicsId_ == id;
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

bool ContactTracker::Contains(uint64_t key) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key;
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

void ContactTracker::Deliver(ContactMessage message, Collider& self, Collider& other,
                             const Ref<GameObject>& route, const Collision* data) {
  // Handlers on the collider's object run first and may destroy either collider; the body's object
  // is then left out.
  Ref<Collider> selfRef(self), otherRef(other);
  SendToObject(message, Ref<GameObject>(&self.GetGameObject()), otherRef, data);
  if (route && selfRef) SendToObject(message, route, otherRef, data);
}

// Side a hears first, and both refs are read again for b. Ids are not compared, so an exit still
// goes out for a collider that has left the world but exists.
void ContactTracker::DeliverPair(ContactMessage message, const Pair& pair, const Collision* forA,
                                 const Collision* forB) {
  if (pair.hearA)
    if (Collider* a = pair.a.Get())
      if (Collider* b = pair.b.Get()) Deliver(message, *a, *b, pair.routeA, forA);
  if (pair.hearB)
    if (Collider* b = pair.b.Get())
      if (Collider* a = pair.a.Get()) Deliver(message, *b, *a, pair.routeB, forB);
}

void ContactTracker::Step(const std::vector<Touch>& touching,
                          const std::vector<ContactPoint>& points) {
  // Split into what goes on, what starts and what ended before any game code runs; the
  // pair set then holds only pairs that go on, and new pairs join it as they are announced.
  // Kept between steps for their capacity (a step does not run inside another).
  std::vector<Pair>& stays = stays_;
  std::vector<Pair>& ended = ended_;
  std::vector<Started>& started = started_;
  stays.clear();
  ended.clear();
  started.clear();
  scratch_.clear();
  size_t i = 0, j = 0;
  // Walks two lists sorted by key. With pairs 3 and 7 and touches 7 and 9, pair 3 ended, 7 goes on
  // and 9 starts.
  while (i < pairs_.size() || j < touching.size()) {
    // Fed pairs have no touch to match, so without this test they would end at the next step.
    if (i < pairs_.size() && pairs_[i].fed) {
      scratch_.push_back(pairs_[i++]);
      continue;
    }
    if (j == touching.size() || (i < pairs_.size() && pairs_[i].key < touching[j].key)) {
      ended.push_back(pairs_[i++]);
    } else if (i == pairs_.size() || touching[j].key < pairs_[i].key) {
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
      // Solid pairs that go on are kept too, or they would count as new next step, but they send
      // nothing.
      Pair& p = scratch_.emplace_back(pairs_[i++]);
      p.routeA = RouteOf(*t.a, t.bodyA);
      p.routeB = RouteOf(*t.b, t.bodyB);
      if (p.trigger) stays.push_back(p);
    }
  }
  pairs_.swap(scratch_);

  // Until a message ends or starts a pair, every pair that goes on is still in the set.
  const uint64_t edits = edits_;
  for (const Pair& p : stays)
    if ((edits_ == edits || Contains(p.key)) && Valid(p.a, p.idA) && Valid(p.b, p.idB))
      DeliverPair(ContactMessage::TriggerStay, p, nullptr, nullptr);

  for (const Started& s : started) {
    const Pair& p = s.pair;
    // A pair broken by an earlier handler is not in the set yet, so it gets neither an enter nor
    // an exit.
    if (!Valid(p.a, p.idA) || !Valid(p.b, p.idB)) continue;
    // Joins the set before its message, so that a handler disabling one of the colliders lets
    // Leave find the pair and send the exit.
    Insert(p);
    if (p.trigger) {
      DeliverPair(ContactMessage::TriggerEnter, p, nullptr, nullptr);
      continue;
    }
    Collision fromA;
    fromA.relativeVelocity = s.touch->relativeVelocity;
    fromA.contacts.assign(points.begin() + s.touch->firstPoint,
                          points.begin() + s.touch->firstPoint + s.touch->pointCount);
    Collision forA = SideOf(fromA, *p.b.Get(), s.bodyB.Get(), false);
    Collision forB = SideOf(fromA, *p.a.Get(), s.bodyA.Get(), true);
    DeliverPair(ContactMessage::CollisionEnter, p, &forA, &forB);
  }

  // These pairs are already out of the set, so a Leave from a handler cannot send their exits a
  // second time.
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
  // The fed bit keeps this key apart from a real contact of the same two colliders. With sensor id
  // 9 and other id 4, the sensor is side b, so only hearB and routeB are set.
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
  switch (message) {
    case ContactMessage::TriggerEnter:
      // Feeding the same enter twice keeps one pair but sends the message both times.
      Insert(p);
      break;
    case ContactMessage::TriggerStay:
      break;
    case ContactMessage::TriggerExit:
      // The exit is delivered even if no fed enter came before it.
      Erase(p.key);
      break;
    case ContactMessage::CollisionEnter: {
      // A fed collision is never stored, so it has no later exit. Its normals already point at the
      // sensor and need no flip.
      Collision side = data ? *data : Collision{};
      side.collider = &other;
      side.rigidbody = other.AttachedRigidbody();
      Deliver(message, sensor, other, route, &side);
      return;
    }
  }
  Deliver(message, sensor, other, route, nullptr);
}

}  // namespace gw
