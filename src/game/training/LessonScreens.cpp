/*
 * Passes the scene's run, level row and screen objects to LevelScreens, which does the pausing,
 * navigation and result screens. A reported completion enters through a static of one of the two
 * handlers, finds the current instance and goes on to the shared methods, which first ask the
 * lesson controller whether the lesson is lost. Awake registers the instance those statics rely
 * on; until then they do nothing.
 */
#include "game/training/LessonScreens.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/app/GameplayScreensHandler.h"
#include "game/app/SingleInstance.h"
#include "game/app/ZUNTApplication.h"
#include "game/training/LessonController.h"

namespace gw {

void LessonScreensHandler::Start() {
  LevelScreens::FindAndHide(GetWorld(), PauseScreen, GCScreen, GFScreen);
}

void LessonScreensHandler::PauseButtonPressed() {
  LevelScreens::Pause(GetRun(), PauseScreen.Get());
}
void LessonScreensHandler::ResumeButtonPressed() {
  LevelScreens::Resume(GetRun(), PauseScreen.Get());
}
void LessonScreensHandler::RestartButtonPressed() { LevelScreens::Restart(GetRun(), row_); }
void LessonScreensHandler::HomeButtonPressed() { LevelScreens::Home(GetRun(), "MainMenu"); }
void LessonScreensHandler::NextLevelButtonPressed() {
  // A lesson this scene does not have yet is "coming soon" in the list: Next goes back there.
  LessonController* controller = Controller();
  if (controller) {
    // With 8 records, levelNo 7 gives next 8, which fails the size test, so the last lesson goes
    // on to LevelScreens::Next like a lesson that has its set piece.
    const int next = controller->levelNo + 1;
    if (next < static_cast<int>(controller->levelsInfo.size()) && !controller->HasLesson(next)) {
      Log::Info("Lesson {} is not in this scene yet; back to the lesson list", next);
      // This branch returns before LevelScreens::Next, so it has to undo the slowed clock of the
      // complete screen itself.
      LevelScreens::SetTimeScale(GetRun(), 1.0f);
      ZUNTApplication::LoadLevel("LevelSelection");
      return;
    }
  }
  LevelScreens::Next(GetRun(), row_, false);
}

void LessonScreensHandler::LevelDidCompletedHere() {
  LessonController* controller = Controller();
  // Tested before the time scale is touched: the test in ShowCompleteHere would come too late to
  // keep the clock unchanged under the fail screen.
  if (controller && controller->Lost()) return;
  LevelScreens::SetTimeScale(GetRun(), LevelScreens::kScreenTimeScale);
  ShowCompleteHere();
}

// The ShowLevelCompleteScreen statics come straight here, so the lost test is repeated. With no
// controller the lesson counts as not lost.
void LessonScreensHandler::ShowCompleteHere() {
  LessonController* controller = Controller();
  if (controller && controller->Lost()) {
    Log::Info("A lost lesson reported its completion; the fail screen stays");
    return;
  }
  LevelScreens::ShowComplete(GetRun(), row_, GCScreen.Get(), false);
}

// ---- the two rows ------------------------------------------------------------------------

ExcavatorTrainingSceneHandler::ExcavatorTrainingSceneHandler()
    : LessonScreensHandler(rows::ExcavatorLessons) {}
ExcavatorTrainingSceneHandler* ExcavatorTrainingSceneHandler::Instance() {
  return SingleInstance<ExcavatorTrainingSceneHandler>::Current();
}
void ExcavatorTrainingSceneHandler::Awake() {
  SingleInstance<ExcavatorTrainingSceneHandler>::Set(GetRun(), *this);
}
void ExcavatorTrainingSceneHandler::LevelDidCompleted() {
  if (auto* self = Instance()) self->LevelDidCompletedHere();
}
void ExcavatorTrainingSceneHandler::ShowLevelCompleteScreen() {
  if (auto* self = Instance()) self->ShowCompleteHere();
}
// Looked up by this handler's own run, while the statics, having no object, use the current
// instance.
LessonController* ExcavatorTrainingSceneHandler::Controller() const {
  return SingleInstance<GameController>::Of(GetRun());
}

DumpTruckTrainingSceneHandler::DumpTruckTrainingSceneHandler()
    : LessonScreensHandler(rows::TruckLessons) {}
DumpTruckTrainingSceneHandler* DumpTruckTrainingSceneHandler::Instance() {
  return SingleInstance<DumpTruckTrainingSceneHandler>::Current();
}
void DumpTruckTrainingSceneHandler::Awake() {
  SingleInstance<DumpTruckTrainingSceneHandler>::Set(GetRun(), *this);
}
void DumpTruckTrainingSceneHandler::LevelDidCompleted() {
  if (auto* self = Instance()) self->LevelDidCompletedHere();
}
void DumpTruckTrainingSceneHandler::ShowLevelCompleteScreen() {
  if (auto* self = Instance()) self->ShowCompleteHere();
}
LessonController* DumpTruckTrainingSceneHandler::Controller() const {
  return SingleInstance<GameControllerDumper>::Of(GetRun());
}

}  // namespace gw
