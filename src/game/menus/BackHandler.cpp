/*
 * Reads the Escape key once per frame and turns a press into either a scene load or a change to
 * the exit dialog. The two plain handlers pass their scene name to OpenDirectly. The dialog
 * handlers decide from `instance_` alone: a live dialog is destroyed, otherwise CreateDialogue
 * makes one and records it there. The main menu gives an open daily reward the first claim on the
 * press.
 */
#include "game/menus/BackHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdInitializer.h"
#include "game/profile/DailyRewards.h"

namespace gw {

namespace {
bool BackPressed(Run& run) { return run.Get<Input>().GetKeyDown(Key::Escape); }

void OpenDirectly(Run& run, const std::string& scene) {
  Log::Info("selectionscene Back1 ");
  run.Get<SceneManager>().LoadScene(scene);
  Log::Info("selectionscene Back 2");
}
}  // namespace

void BackHandler::Start() { AdInitializer::ShowBannerView(); }

void BackHandler::Update() {
  if (BackPressed(GetRun())) OpenDirectly(GetRun(), BackSceneName);
}

void SelectionScreenBackHandler::Start() {
  AdInitializer::ShowBannerView();
  AdInitializer::ShowSelectionScreenEntredAd();
}

void SelectionScreenBackHandler::Update() {
  if (BackPressed(GetRun())) OpenDirectly(GetRun(), MainMenuSceneName);
}

void ExitDialogueBackHandler::Update() {
  if (!BackPressed(GetRun())) return;
  Log::Info("Escape Button Pressed");
  if (GameObject* live = instance_.Get()) {
    // The exit dialogs slow the game when they start. Destroying one here bypasses its own No
    // button, so the speed has to be restored here as well.
    GetRun().GetTime().timeScale = 1.0f;
    GetWorld().Destroy(*live);
    instance_.Reset();
    Log::Info("Destroy Exit Dialogue");
  } else {
    Log::Info("Instantiating Exit Dialogue");
    CreateDialogue();
  }
}

void MainMenuBackHandler::Update() {
  if (BackPressed(GetRun()) && !Dialogue())
    if (auto* reward = GetWorld().FindObjectOfType<DailyRewardDialogueHandler>()) {
      reward->CloseButtonPressed();
      return;
    }
  // The base tests the key a second time, so this relies on GetKeyDown giving the same answer
  // throughout one frame.
  ExitDialogueBackHandler::Update();
}

void ExitDialogueBackHandler::CreateDialogue() {
  GameObject* dialog = ExitDialogue.Get();
  if (!dialog) return;
  GameObject& made = GetWorld().Instantiate(*dialog);
  made.SetActive(true);
  instance_ = made.Self();
}

void GamePlaySceneBackHandler::Start() {
  AdInitializer::HideBannerView();
  AdInitializer::ShowGamePlayStartAdd();
}

}  // namespace gw
