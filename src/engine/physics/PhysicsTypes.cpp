#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registry.h"

namespace gw {

void RegisterPhysicsTypes(Registry& r) {
  r.Enum<CapsuleDirection>(
      "CapsuleDirection",
      {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
  r.Class<Collider>("Collider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center)
      .Field("friction", &Collider::friction)
      .Field("bounciness", &Collider::bounciness);
  r.Class<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::size);
  r.Class<SphereCollider, Collider>("SphereCollider").Field("radius", &SphereCollider::radius);
  r.Class<CapsuleCollider, Collider>("CapsuleCollider")
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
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
