#include "game/machines/TruckTipper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/vehicle/Joystick.h"

namespace gw {

void TruckTipper::FixedUpdate() {
  GameObject* bed = Bed.Get();
  const Joystick* stick = JoyStick.Get();
  if (!bed || !stick) return;
  const float input = stick->GetAxis("Vertical");
  if (input == 0) return;
  tilt_ = std::clamp(tilt_ + input * speed, 0.0f, MaxAngle);
  // Raising the bed lifts its front: a negative pitch about the hinge.
  Transform& hinge = bed->GetTransform();
  const Vec3 euler = hinge.LocalEulerAngles();
  hinge.SetLocalEulerAngles({-tilt_, euler.y, euler.z});
  GameObject* load = Load.Get();
  if (!slid_ && !sliding_ && load && load->ActiveInHierarchy() && tilt_ >= ReleaseAngle)
    BeginSlide(*load);
}

void TruckTipper::BeginSlide(GameObject& load) {
  // Off the truck: from here the load moves on its own, whatever the bed does next.
  load.GetTransform().SetParent(nullptr, true);
  slideFrom_ = load.GetTransform().Position();
  slideFromRotation_ = load.GetTransform().Rotation();
  slideElapsed_ = 0;
  sliding_ = true;
}

void TruckTipper::Update() {
  if (!sliding_) return;
  GameObject* load = Load.Get();
  GameObject* drop = DropPoint.Get();
  if (!load || !drop) {
    sliding_ = false;
    slid_ = true;
    return;
  }
  slideElapsed_ += GetWorld().GetTime().deltaTime;
  const float t = SlideTime > 0 ? std::min(slideElapsed_ / SlideTime, 1.0f) : 1.0f;
  // Eased in: the load starts slowly and gathers speed down the bed.
  const float eased = t * t;
  Transform& transform = load->GetTransform();
  const Transform& target = drop->GetTransform();
  transform.SetPosition(slideFrom_ + (target.Position() - slideFrom_) * eased);
  transform.SetRotation(Slerp(slideFromRotation_, target.Rotation(), eased));
  if (t >= 1) {
    sliding_ = false;
    slid_ = true;
  }
}

}  // namespace gw
