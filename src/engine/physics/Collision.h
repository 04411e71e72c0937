#pragma once
// What a collision message carries: the other collider and where the two touch.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace gw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vec3 point{};
  // Points from the other collider towards the one that receives the message.
  Vec3 normal{};
  // Negative while the two overlap.
  float separation = 0;
};

// Handed to OnCollisionEnter. The refs read empty once what they name is destroyed (another
// receiver of the same message may do that).
struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other collider's body, if it has one
  Vec3 relativeVelocity{};   // this side's velocity minus the other's
  std::vector<ContactPoint> contacts;

  // The other collider's object and transform.
  GameObject& GetGameObject() const;
  Transform& GetTransform() const;
  const std::string& Tag() const;
};

}  // namespace gw
