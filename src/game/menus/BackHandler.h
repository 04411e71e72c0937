#pragma once
// The device's back key (Escape) on every screen, tested once per frame.
//
//   BackHandler                 opens `BackSceneName` directly; shows the banner
//   SelectionScreenBackHandler  opens `MainMenuSceneName` directly; banner, selection ad event
//   MainMenuBackHandler         opens or closes the main menu's exit dialog
//   GamePlaySceneBackHandler    opens or closes the gameplay exit dialog; hides the banner and
//                               raises the gameplay-start ad event
//
// "Directly" means without the loading scene. Each dialog handler remembers one live dialog:
// the back key destroys it (game speed back to 1) or makes a new one from `ExitDialogue`.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class BackHandler : public Behaviour {
 public:
  std::string BackSceneName = "MainMenu";
  void Start() override;
  void Update() override;
};

class SelectionScreenBackHandler : public Behaviour {
 public:
  std::string MainMenuSceneName = "MainMenu";
  void Start() override;
  void Update() override;
};

class ExitDialogueBackHandler : public Behaviour {
 public:
  Ref<GameObject> ExitDialogue;  // the dialog's template

  void Update() override;
  // The live dialog, if any.
  GameObject* Dialogue() const { return instance_.Get(); }

 protected:
  void CreateDialogue();

 private:
  Ref<GameObject> instance_;
};

class MainMenuBackHandler : public ExitDialogueBackHandler {
 public:
  // Bound to the main menu's exit button: a new dialog, even when one is open.
  void GameExitButtonPressed() { CreateDialogue(); }
  // The back key closes the daily reward when it is up (left for later, as its Close does)
  // rather than asking to leave over it.
  void Update() override;
};

class GamePlaySceneBackHandler : public ExitDialogueBackHandler {
 public:
  void Start() override;
};

}  // namespace gw
