#pragma once
// The splash: opens the main menu directly, without the loading scene, after its animation.

#include <string>

#include "engine/core/Component.h"

namespace gw {

class ZUNTStartLoading : public Behaviour {
 public:
  std::string SceneToLoad = "MainMenu";
  float AnimationTime = 1.0f;

  void Start() override;
  void StartLoading();
};

}  // namespace gw
