#pragma once
// The level screens: pause, level complete (with the gift-card detour), level failed, and
// the Restart, Home and Next buttons that leave the level.
//
// GameplayScreensHandler is the app template's screen controller, used by the lessons and
// the farming levels; GamePlayController (the construction levels) runs the same screens
// with its own log lines and its task chain. Both play the rules of LevelScreens.
//
// The screens raise the ad layer's events ("AdInitializer" operations) by name, so this
// folder does not link against the ad layer.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "game/app/LevelRow.h"

namespace gw {

class GameplayScreensHandler;
class Run;
class World;

// The screen rules every level controller shares, on the run they are given, for the mode's
// row of keys and scene (LevelRow.h). Each screen is an object that is shown or hidden.
class LevelScreens {
 public:
  // While a screen is up the game creeps on at this time scale (physics and timed
  // sequences keep running behind it).
  static constexpr float kScreenTimeScale = 0.01f;

  // Fills the screens a level left unset from the scene objects "PauseScreen",
  // "GameCompleteScreen" and "GameFailScreen", then hides every one that exists.
  static void FindAndHide(World& world, Ref<GameObject>& pause, Ref<GameObject>& complete,
                          Ref<GameObject>& fail);
  static void SetTimeScale(Run& run, float scale);

  // Time scale 0.01; the pause screen and its ad event the first time only.
  static void Pause(Run& run, GameObject* pauseScreen);
  // Time scale 1; hides the pause screen if it is up.
  static void Resume(Run& run, GameObject* pauseScreen);
  // The complete screen, once: applies the unlock rule to the row's keys first (logged when
  // `logs`), then raises the level-complete ad event.
  static void ShowComplete(Run& run, const LevelRow& row, GameObject* completeScreen, bool logs);
  // The fail screen, once, with time scale 0.01 and the level-failed ad event. A `reason`
  // ("You drove off the edge") goes into the screen's text child "Reason".
  static void ShowFail(Run& run, GameObject* failScreen, std::string_view reason = {});
  // Reopens the row's scene at time scale 1.
  static void Restart(Run& run, const LevelRow& row);
  // Leaves for `scene` at time scale 1 and raises the back-to-menu ad event.
  static void Home(Run& run, std::string_view scene);
  // Stores the next level (unless this is the last of the row's total), then restarts.
  static void Next(Run& run, const LevelRow& row, bool logs);

  static bool Shown(const GameObject* screen) { return screen && screen->ActiveSelf(); }
};

class GameplayScreensHandler : public Behaviour {
 public:
  Ref<GameObject> PauseScreen;
  Ref<GameObject> GCScreen;  // level complete
  Ref<GameObject> GFScreen;  // level failed
  Ref<GameObject> RandomCardScreen;
  bool GiveCardOnLevelComplete = false;

  // The levels it plays: the task levels' keys, restarted in "Gameplay".
  static constexpr const LevelRow& Row = rows::TaskLevels;

  // The controller of the open scene, or nullptr.
  static GameplayScreensHandler* Instance();

  void Start() override;

  void PauseButtonPressed();
  void ResumeButtonPressed();
  void RestartButtonPressed();
  void HomeButtonPressed();
  void NextLevelButtonPressed();

  // Completion and failure entry points of the lessons, the farming levels and their
  // sensors; they act on Instance and may be called any number of times.
  static void LevelDidCompleted();
  static void LevelDidFailed(std::string_view reason = {});
  static void ShowLevelCompleteScreen();
  void LevelDidCompletedNonStatic() { LevelDidCompleted(); }
  void LevelDidFailedNonStatic() { LevelDidFailed(); }
  // Failure with the reason the fail screen gives, for whoever fails the level.
  void LevelDidFailedBecause(std::string reason) { LevelDidFailed(reason); }
  // The gift-card screen is done: hides it and shows the complete screen.
  void GiftDidGivenNonStatic();
};

// Registers the screen buttons and the completion entry points a level controller `C` offers
// to its scenes' bindings.
template <class C>
ClassBuilder<C>& RegisterScreenOperations(ClassBuilder<C>& c) {
  return c.Method("PauseButtonPressed", &C::PauseButtonPressed)
      .Method("ResumeButtonPressed", &C::ResumeButtonPressed)
      .Method("RestartButtonPressed", &C::RestartButtonPressed)
      .Method("HomeButtonPressed", &C::HomeButtonPressed)
      .Method("NextLevelButtonPressed", &C::NextLevelButtonPressed)
      .Method("LevelDidCompletedNonStatic", &C::LevelDidCompletedNonStatic)
      .Method("LevelDidFailedNonStatic", &C::LevelDidFailedNonStatic)
      .Method("LevelDidFailedBecause", &C::LevelDidFailedBecause)
      .Method("GiftDidGivenNonStatic", &C::GiftDidGivenNonStatic);
}

}  // namespace gw
