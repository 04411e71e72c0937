/*
 * Checks a hand-made contact, then passes it to the contact tracker of the sensor's run, which
 * delivers it before the call returns; one that fails a check is logged and dropped.
 */
#include "engine/physics/ContactFeed.h"

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw {

namespace {
void Feed(ContactMessage message, Collider& sensor, Collider& other, const Collision* data) {
  // The tracker silently ignores colliders with id 0, so the mistake is reported here.
  if (!sensor.InWorld() || !other.InWorld()) {
    Log::Error("ContactFeed: {} and {} must both be enabled colliders on active objects",
               sensor.Name(), other.Name());
    return;
  }
  if (&sensor.GetWorld() != &other.GetWorld()) {
    Log::Error("ContactFeed: {} and {} are in different worlds", sensor.Name(), other.Name());
    return;
  }
  // The sensor's own run delivers it, as a real contact of its world would be.
  sensor.GetRun().Get<PhysicsWorld>().Contacts().Feed(message, sensor, other, data);
}
}  // namespace

void ContactFeed::TriggerEnter(Collider& sensor, Collider& other) {
  Feed(ContactMessage::TriggerEnter, sensor, other, nullptr);
}
// Records no pair: without an earlier enter, no exit follows when a collider leaves.
void ContactFeed::TriggerStay(Collider& sensor, Collider& other) {
  Feed(ContactMessage::TriggerStay, sensor, other, nullptr);
}
void ContactFeed::TriggerExit(Collider& sensor, Collider& other) {
  Feed(ContactMessage::TriggerExit, sensor, other, nullptr);
}
void ContactFeed::CollisionEnter(Collider& sensor, Collider& other, Vec3 point, Vec3 normal) {
  // The tracker fills in collider and body on its own copy; relative velocity stays zero.
  Collision data;
  data.contacts.push_back({point, normal, 0.0f});
  Feed(ContactMessage::CollisionEnter, sensor, other, &data);
}

}  // namespace gw
