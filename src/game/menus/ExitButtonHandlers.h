#pragma once
// The two exit dialogs. Each holds the game at 0.01 speed while open; both answers set 1 again.
// Gameplay: Yes leaves for the main menu through the loading scene. Main menu: Yes quits the
// game (the store is flushed first).

#include <string>

#include "engine/core/Component.h"

namespace gw {

class ExitButtonGameplayHandler : public Behaviour {
 public:
  std::string GameplayExitSceneName;  // the settings' main-menu scene, taken at start

  void Start() override;
  void ExitGameplayNoPressed();
  void ExitGameplayYesPressed();
};

class ExitButtonMainMenuHandler : public Behaviour {
 public:
  void Start() override;
  void ExitGameplayNoPressed();
  void ExitGameplayYesPressed();
};

}  // namespace gw
