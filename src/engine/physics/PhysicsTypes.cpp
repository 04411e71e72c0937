/*
 * Describes the collider shapes and the rigid body to the reflection registry, so their settings
 * can be reached by name. Collider settings are bound as getter and setter pairs, while those of
 * Rigidbody are bound straight to its data members.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"

namespace gw {

void RegisterPhysicsTypes(Registry& r) {
  // The strings are the names the registry knows the three axes by, separate from the C++
  // identifiers.
  r.Enum<CapsuleDirection>(
      "CapsuleDirection",
      {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
  // Binding the setters matters: they pass through Collider::Set, which tells the physics world
  // about a change. A write straight to the field would go unnoticed.
  r.Class<Collider>("Collider")
      .Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
      .Property("center", &Collider::Center, &Collider::SetCenter)
      .Property("friction", &Collider::Friction, &Collider::SetFriction)
      .Property("bounciness", &Collider::Bounciness, &Collider::SetBounciness);
  // Names Collider as its base and adds just its own size; the shared settings are registered
  // above.
  r.Class<BoxCollider, Collider>("BoxCollider")
      .Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
  r.Class<SphereCollider, Collider>("SphereCollider")
      .Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
  r.Class<CapsuleCollider, Collider>("CapsuleCollider")
      .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
  // constraints: RigidbodyConstraints bits (2, 4, 8 freeze position x, y, z; 16, 32, 64 rotation).
  r.Class<Rigidbody, Component>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("freezeRotation", &Rigidbody::freezeRotation)
      .Field("constraints", &Rigidbody::constraints)
      .Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity)
      .Method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace gw
