/*
 * Looks up the run's settings and lets an enabled Skybox replace their sky, unless its material is
 * null.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Run.h"

namespace gw {

RenderSettings& RenderSettings::Get() { return Run::Current().Get<RenderSettings>(); }

void Skybox::OnEnable() {
  if (material) RenderSettings::Get().skybox = material;
}

}  // namespace gw
