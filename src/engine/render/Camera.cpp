/*
 * Picks a world's main camera, and turns world points into pixels as a camera sees them. Cameras
 * and lights join a list of the run when enabled and leave it when disabled; Main searches that
 * list, so a world without a run has no main camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LiveList.h"
#include "engine/core/Run.h"
#include "engine/render/Screen.h"

namespace gw {

Camera* Camera::Main(const World& world) {
  Run* run = world.RunIfAny();
  if (!run) return nullptr;
  const LiveList<Camera>* cameras = run->Find<LiveList<Camera>>();
  if (!cameras) return nullptr;
  Camera* found = nullptr;
  // Compares each tagged camera with the best so far, so the result does not depend on the list's
  // order.
  for (Camera* c : cameras->All())
    if (c->CompareTag("MainCamera") && (!found || c->GetWorld().InTreeOrder(*c, *found))) found = c;
  return found;
}

std::optional<Vec2> Camera::WorldToScreenPoint(Vec3 world, const Screen& screen) const {
  const Transform& eye = GetTransform();
  // The eye's own axes: the camera looks along its forward (+z), y up.
  const Vec3 local = glm::inverse(eye.Rotation()) * (world - eye.Position());
  // The divisions by depth below need a point clearly in front of the eye.
  if (local.z <= 1e-4f) return std::nullopt;
  const float width = static_cast<float>(std::max(screen.width, 1));
  const float height = static_cast<float>(std::max(screen.height, 1));
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * width / height;
  // At 60 degrees halfHeight is about 0.577, so local (0, 0.577, 1) gives ndc.y 1: the top edge, y
  // = 720 on a 720 pixel screen.
  const Vec2 ndc{local.x / (local.z * halfWidth), local.y / (local.z * halfHeight)};
  return Vec2{(ndc.x + 1) * 0.5f * width, (ndc.y + 1) * 0.5f * height};
}

void Camera::OnEnable() { GetRun().Get<LiveList<Camera>>().Add(*this, listIndex_); }

void Camera::OnDisable() {
  if (auto* list = GetRun().Find<LiveList<Camera>>()) list->Remove(*this, listIndex_);
}

void Light::OnEnable() { GetRun().Get<LiveList<Light>>().Add(*this, listIndex_); }

void Light::OnDisable() {
  if (auto* list = GetRun().Find<LiveList<Light>>()) list->Remove(*this, listIndex_);
}

}  // namespace gw
