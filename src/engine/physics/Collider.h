#pragma once
// Colliders: the shapes the physics world sees.
//
// A collider on an object with a Rigidbody, or on a child of one, is part of that body.
// Without a body it is static; moving its transform moves it (it then pushes like a
// kinematic body). A trigger collider has no contact response: it reports
// OnTriggerEnter / Stay / Exit against any other collider, except the colliders of its own
// object and of its own body, which never meet. Switching the trigger flag, the shape or the
// material (through the setters, which tell the physics world) or the object's layer takes
// effect at the next physics step; disabling the collider, deactivating or destroying its
// object ends its contacts at once (exits are sent).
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
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { Set(isTrigger_, trigger); }
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center) { Set(center_, center); }
  // Contact material; a body made of several colliders uses its first collider's values.
  float Friction() const { return friction_; }
  void SetFriction(float friction) { Set(friction_, friction); }
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness) { Set(bounciness_, bounciness); }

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
  void Attached() override;

  // Writes a setting; when it changed, the physics world looks at this collider at its
  // next sync (it reads only the colliders that moved or changed).
  template <class V>
  void Set(V& field, const V& value) {
    if (field == value) return;
    field = value;
    if (entry_) Changed();
  }

 private:
  friend class BulletWorld;
  friend class ContactTracker;
  void Changed();

  bool isTrigger_ = false;
  Vec3 center_{0, 0, 0};
  float friction_ = 0.5f;
  float bounciness_ = 0.0f;
  uint32_t physicsId_ = 0;  // nonzero while registered; a new id per registration
  ColliderEntry* entry_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size) { Set(size_, size); }
  ColliderShape Shape() const override { return ColliderShape::Box; }

 private:
  Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { Set(radius_, radius); }
  ColliderShape Shape() const override { return ColliderShape::Sphere; }

 private:
  float radius_ = 0.5f;
};

// A capsule along one local axis; its height is the full length, caps included.
class CapsuleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { Set(radius_, radius); }
  float Height() const { return height_; }
  void SetHeight(float height) { Set(height_, height); }
  CapsuleDirection Direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction) { Set(direction_, direction); }
  ColliderShape Shape() const override { return ColliderShape::Capsule; }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace gw
