#pragma once
// A rigid body: its colliders (on its object and children) move as one.
//
// Dynamic bodies are simulated and write their pose back to the transform after each
// physics step. Kinematic bodies follow their transform (or MovePosition / MoveRotation)
// and push dynamic ones; they never fall asleep. Fields set by game code take effect at
// the next step: switching `isKinematic`, changing `mass`, `useGravity`, `drag`,
// `freezeRotation` or `constraints`, or writing `velocity` / `angularVelocity`. Writing the
// transform of a dynamic body teleports it (its velocity is kept).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

struct BodyEntry;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bits of Rigidbody::constraints.
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
inline constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
inline constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;          // linear damping, per second
  float angularDrag = 0.05f;  // angular damping, per second
  bool useGravity = true;
  bool isKinematic = false;
  bool freezeRotation = false;
  int constraints = RigidbodyConstraints::None;
  Vec3 velocity{0, 0, 0};         // metres per second; updated after every step
  Vec3 angularVelocity{0, 0, 0};  // radians per second, world axes

  // Kinematic: the pose the body moves to during the next step. Dynamic: a teleport.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  // Applied during the next step, then cleared.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Dynamic bodies at rest fall asleep; a sleeping body costs nothing until touched.
  bool IsSleeping() const;
  void WakeUp();
  // True while the physics world holds this body (its object active).
  bool InWorld() const { return entry_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class BulletWorld;
  BodyEntry* entry_ = nullptr;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vec3 movePosition_{};
  Quat moveRotation_ = QuatIdentity;
  Vec3 force_{};    // newtons, for the next step
  Vec3 impulse_{};  // newton-seconds, for the next step
  Vec3 torque_{};
  Vec3 angularImpulse_{};
  bool wake_ = false;
};

}  // namespace gw
