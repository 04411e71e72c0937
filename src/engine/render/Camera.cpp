#include "engine/render/Camera.h"

#include "engine/core/LiveList.h"
#include "engine/core/Run.h"

namespace gw {

Camera* Camera::Main() {
  Run* run = Run::CurrentOrNull();
  if (!run) return nullptr;
  const LiveList<Camera>* cameras = run->Find<LiveList<Camera>>();
  if (!cameras) return nullptr;
  Camera* found = nullptr;
  for (Camera* c : cameras->All())
    if (c->CompareTag("MainCamera") && (!found || c->GetWorld().InTreeOrder(*c, *found))) found = c;
  return found;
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
