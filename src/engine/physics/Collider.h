#pragma once
// Colliders: the shapes the physics world sees.
//
// A collider on an object with a Rigidbody, or on a child of one, is part of that body.
// Without a body it is static; moving its transform moves it (it then pushes like a
// kinematic body). A trigger collider has no contact response: it reports
// OnTriggerEnter / Stay / Exit against any other collider, except the colliders of its own
// object and of its own body, which never meet. Switching `isTrigger`, the
// shape fields or the object's layer takes effect at the next physics step; disabling the
// collider, deactivating or destroying its object ends its contacts at once (exits are sent).
//
// Sizes are in the object's local space: the world size follows the transform's lossy scale.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

class Rigidbody;
struct ColliderEntry;

enum class ColliderShape : uint8_t { Box, Sphere, Capsule };
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  Vec3 center{0, 0, 0};
  // Contact material; a body made of several colliders uses its first collider's values.
  float friction = 0.5f;
  float bounciness = 0.0f;

  virtual ColliderShape Shape() const = 0;
  // The body this collider is part of: the nearest Rigidbody on this object or a parent.
  Rigidbody* AttachedRigidbody() const;
  // True while the physics world holds this collider (enabled, on an active object).
  bool InWorld() const { return physicsId_ != 0; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The run's physics world exists from its first collider on (a background load prepares
  // the colliders of the scene it stages there).
  Collider();

 private:
  friend class BulletWorld;
  friend class ContactTracker;
  uint32_t physicsId_ = 0;  // nonzero while registered; a new id per registration
  ColliderEntry* entry_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  ColliderShape Shape() const override { return ColliderShape::Box; }
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape Shape() const override { return ColliderShape::Sphere; }
};

// A capsule along one local axis; `height` is the full length, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  CapsuleDirection direction = CapsuleDirection::Y;
  ColliderShape Shape() const override { return ColliderShape::Capsule; }
};

}  // namespace gw
