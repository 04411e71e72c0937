#include "game/cameras/DragMouseOrbit.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "game/cameras/DragMouseConfig.h"
#include "game/cameras/LookInput.h"

namespace gw {

void DragMouseOrbit::CameraSet(GameObject* vehicle) {
  target = vehicle ? &vehicle->GetTransform() : nullptr;
}

void DragMouseOrbit::OnEnable() {
  // Continue from the view the camera has now (the driving camera hands over to us).
  // Angles read back lie in [0, 360): a camera tilted up reads 350, a pitch of -10.
  Vec3 euler = GetTransform().EulerAngles();
  rotationYAxis_ = euler.y;
  rotationXAxis_ = DeltaAngle(0.0f, euler.x);
  if (auto* body = GetComponent<Rigidbody>()) body->freezeRotation = true;
  if (Transform* t = target.Get())
    if (auto* config = t->GetGameObject().GetComponent<DragMouseConfig>()) config->SetDistance();
}

void DragMouseOrbit::ReadDrag() {
  // A finger that lands on a button or any other widget is the widget's, not ours.
  const Input& input = GetRun().Get<Input>();
  const EventSystem& events = GetRun().Get<EventSystem>();
  if (!events.RaycastAll(input.MousePosition()).empty()) return;
  const bool noneSelected = events.CurrentSelectedGameObject() == nullptr;
  if (input.GetMouseButtonDown(0) && noneSelected) {
    dragging_ = true;
  } else if (input.GetMouseButtonUp(0) && noneSelected) {
    dragging_ = false;
  } else if (input.GetMouseButton(0) && dragging_ && noneSelected) {
    velocityX_ += xSpeed * LookAxis(input, "Mouse X") * distance * 0.02f;
    velocityY_ += ySpeed * LookAxis(input, "Mouse Y") * 0.02f;
  }
}

void DragMouseOrbit::LateUpdate() {
  Transform* t = target.Get();
  if (!t) {
    Log::Error("Assign Transform");
    return;
  }
  ReadDrag();

  // Whole turns dropped, so that a long spin keeps its precision.
  if (std::isfinite(velocityX_)) rotationYAxis_ = std::fmod(rotationYAxis_ + velocityX_, 360.0f);
  if (!std::isfinite(velocityY_)) velocityY_ = 0.0f;
  rotationXAxis_ = ClampAngle(rotationXAxis_ - velocityY_, yMinLimit, yMaxLimit);
  const Quat rotation = FromEuler(rotationXAxis_, rotationYAxis_, 0.0f);

  distance = Clamp(distance, distanceMin, distanceMax);
  Transform& self = GetTransform();
  RaycastHit hit;
  // The shortened distance stays: it only grows back through the next SetDistance.
  if (Physics::Linecast(GetWorld(), t->Position(), self.Position(), hit, Layermask))
    distance -= hit.distance;

  self.SetRotation(rotation);
  self.SetPosition(t->Position() + rotation * Vec3(0.0f, 0.0f, -distance));

  const float decay = GetWorld().GetTime().deltaTime * smoothTime;
  velocityX_ = Lerp(velocityX_, 0.0f, decay);
  velocityY_ = Lerp(velocityY_, 0.0f, decay);
}

float DragMouseOrbit::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return Clamp(angle, min, max);
}

}  // namespace gw
