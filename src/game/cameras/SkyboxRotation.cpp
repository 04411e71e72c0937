/*
 * Takes the sky's angle once at the start and writes back a running sum each frame, so the turn
 * continues from the angle the material had.
 */
#include "game/cameras/SkyboxRotation.h"

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace gw {

void SkyboxRotation::Start() {
  if (MaterialPtr sky = GetRun().Get<RenderSettings>().skybox)
    StartingRotation_ = sky->GetFloat("_Rotation");
}

void SkyboxRotation::Update() {
  StartingRotation_ += RotationSpeed * GetWorld().GetTime().deltaTime;
  if (MaterialPtr sky = GetRun().Get<RenderSettings>().skybox)
    sky->SetFloat("_Rotation", StartingRotation_);
}

}  // namespace gw
