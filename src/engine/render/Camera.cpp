#include "engine/render/Camera.h"

#include "engine/core/Run.h"

namespace gw {

Camera* Camera::Main() {
  Run* run = Run::CurrentOrNull();
  if (!run) return nullptr;
  for (Camera* c : run->GetWorld().FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

}  // namespace gw
