/*
 * Continues from the angle the sky material already has, adds speed times frame time and writes
 * the sum back on each update.
 */
#include "game/cameras/SkyboxRotation.h"

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace gw {

void SkyboxRotation::Start() {
  if (MaterialPtr sky = RenderSettings::Get().skybox)
    StartingRotation_ = sky->GetFloat("_Rotation");
}

void SkyboxRotation::Update() {
  StartingRotation_ += RotationSpeed * GetWorld().GetTime().deltaTime;
  if (MaterialPtr sky = RenderSettings::Get().skybox) sky->SetFloat("_Rotation", StartingRotation_);
}

}  // namespace gw
