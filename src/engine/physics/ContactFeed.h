#pragma once
// Contacts fed by hand, for unit tests of one sensor.
//
//   ContactFeed::TriggerEnter(zone, rockCollider);   // the zone's object hears OnTriggerEnter
//
// A fed contact goes through the same delivery as a real one: it reaches every component of
// the sensor's object (and of its body's object), and a fed trigger contact ends with an exit
// when either collider is disabled, deactivated or destroyed. Only the sensor's side hears
// fed contacts, in the sensor's run. Both colliders must be in the same world (enabled, on
// active objects); keep them apart in space, or they also meet for real at the next physics
// step.

#include "engine/math/Math.h"

namespace gw {

class Collider;

class ContactFeed {
 public:
  static void TriggerEnter(Collider& sensor, Collider& other);
  static void TriggerStay(Collider& sensor, Collider& other);
  static void TriggerExit(Collider& sensor, Collider& other);
  // OnCollisionEnter with one contact point; `normal` points from `other` towards `sensor`.
  static void CollisionEnter(Collider& sensor, Collider& other, Vec3 point = vec3::Zero,
                             Vec3 normal = vec3::Up);
};

}  // namespace gw
