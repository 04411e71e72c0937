#pragma once
// The lesson scenes' screen handlers: pause, complete and fail screens, Restart, Home and Next,
// and the unlock rule of the lessons' keys. ExcavatorTrainingSceneHandler and
// DumpTruckTrainingSceneHandler are one behaviour (LessonScreensHandler) with a row each: the
// lessons' keys and scene (LevelRow.h). Their statics LevelDidCompleted and
// ShowLevelCompleteScreen are the lesson sensors' completion entry, reached by class name.
//
// A lesson whose fail screen is up is lost: a completion reported after it (a zone's delayed
// check, a second sensor) shows no complete screen and unlocks nothing.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/app/LevelRow.h"

namespace gw {

class LessonController;

class LessonScreensHandler : public Behaviour {
 public:
  Ref<GameObject> PauseScreen;
  Ref<GameObject> GCScreen;  // level complete
  Ref<GameObject> GFScreen;  // level failed

  void Start() override;

  void PauseButtonPressed();
  void ResumeButtonPressed();
  void RestartButtonPressed();
  void HomeButtonPressed();
  void NextLevelButtonPressed();
  // Time scale 0.01, then the complete screen (once).
  void LevelDidCompletedHere();
  // The unlock rule and the complete screen, once; the time scale is the caller's.
  void ShowCompleteHere();

  const LevelRow& Row() const { return row_; }

 protected:
  explicit LessonScreensHandler(const LevelRow& row) : row_(row) {}
  virtual LessonController* Controller() const = 0;

 private:
  const LevelRow& row_;
};

class ExcavatorTrainingSceneHandler final : public LessonScreensHandler {
 public:
  ExcavatorTrainingSceneHandler();
  static ExcavatorTrainingSceneHandler* Instance();
  void Awake() override;
  static void LevelDidCompleted();
  static void ShowLevelCompleteScreen();

 protected:
  LessonController* Controller() const override;
};

class DumpTruckTrainingSceneHandler final : public LessonScreensHandler {
 public:
  DumpTruckTrainingSceneHandler();
  static DumpTruckTrainingSceneHandler* Instance();
  void Awake() override;
  static void LevelDidCompleted();
  static void ShowLevelCompleteScreen();

 protected:
  LessonController* Controller() const override;
};

}  // namespace gw
