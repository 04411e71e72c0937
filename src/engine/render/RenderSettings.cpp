/*
 * On enable, makes a component's material, if set, the run's sky.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Run.h"

namespace gw {

void Skybox::OnEnable() {
  if (material) GetRun().Get<RenderSettings>().skybox = material;
}

}  // namespace gw
