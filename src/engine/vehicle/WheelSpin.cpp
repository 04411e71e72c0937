/*
 * Converts the vehicle's signed speed into a roll angle each frame and applies it to every direct
 * child, caching the vehicle once found.
 */
#include "engine/vehicle/WheelSpin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleController.h"

namespace gw {

VehicleController* WheelSpin::Vehicle() {
  if (!vehicle) vehicle = GetGameObject().GetComponentInParent<VehicleController>();
  return vehicle.Get();
}

void WheelSpin::Update() {
  VehicleController* driven = Vehicle();
  if (!driven || radius <= 0) return;
  const float metres = driven->ForwardSpeed() * GetWorld().GetTime().deltaTime;
  const float degrees = metres / radius * Rad2Deg;
  if (degrees == 0) return;
  // Adding 360 keeps the angle positive when rolling back: 10 - 30 + 360 = 340.
  angle_ = std::fmod(angle_ + degrees + 360.0f, 360.0f);
  for (Transform* wheel : GetTransform().Children()) wheel->Rotate(vec3::Right, degrees);
}

}  // namespace gw
