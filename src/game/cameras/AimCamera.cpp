/*
 * Orbits by adding the drag to two angles, turning those into a point on the sphere around the
 * target, and aiming the main camera from there. Without a target the frame is skipped and the
 * angles keep their values.
 */
#include "game/cameras/AimCamera.h"

#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/cameras/LookInput.h"

namespace gw {

void AimCamera::Update() {
  Transform* t = target.Get();
  if (!t) return;
  const Input& input = GetRun().Get<Input>();
  if (!input.GetMouseButton(0) || input.GetKey("left alt"))
    f0Dir_ = {0, 0};
  else
    f0Dir_ = {5.0f * LookAxis(input, "Mouse X"), -5.0f * LookAxis(input, "Mouse Y")};

  constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
  theta_ = std::fmod(theta_ + f0Dir_.x * kRad, 2.0f * std::numbers::pi_v<float>);
  fai_ = std::fmod(fai_ - f0Dir_.y * kRad, 2.0f * std::numbers::pi_v<float>);

  // The quarter turn puts pitch 0 on the equator: with both angles 0 and radius 5 the offset is
  // (0, 0, 5).
  const float half = std::numbers::pi_v<float> / 2.0f;
  const Vec3 offset{zoomDistance * std::sin(theta_) * std::sin(fai_ + half),
                    zoomDistance * std::cos(fai_ + half),
                    zoomDistance * std::cos(theta_) * std::sin(fai_ + half)};
  GetTransform().SetPosition(offset + t->Position());
  Camera* main = Camera::Main(GetWorld());
  Transform& looking = main ? main->GetTransform() : GetTransform();
  looking.LookAt(t->Position());
}

}  // namespace gw
