#pragma once
// Run-wide looks: the sky material and the ambient light (run.Get<RenderSettings>()).

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace gw {

struct RenderSettings {
  RenderSettings() { skybox->SetShader("Skybox"); }

  // The sky the window draws behind cameras that clear to the skybox; its "_Rotation"
  // float turns it about the up axis, in degrees.
  MaterialPtr skybox = std::make_shared<Material>("Default-Skybox");
  Color ambientLight{0.5f, 0.5f, 0.5f, 1};
};

// Placed in a scene: makes its material the run's sky while it is live.
class Skybox : public Behaviour {
 public:
  MaterialPtr material;

  void OnEnable() override;
};

}  // namespace gw
