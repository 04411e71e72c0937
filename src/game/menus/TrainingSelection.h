#pragma once
// The training pages of "LevelSelection" (one per training machine, five pages) and the two
// lesson lists on them.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/app/LevelRow.h"

namespace gw {

class SoundController;

class TrainingSelection : public Behaviour {
 public:
  Ref<GameObject> NextBtn;
  Ref<GameObject> PreBtn;
  std::vector<Ref<GameObject>> VehicleTrainingLevels;
  Ref<SoundController> SC;

  void NextBtnPressed();
  void PreBtnPressed();
  // Previous is clickable unless on the first page, Next unless on the last (page 4).
  void Update() override;

  int VehicleIndex() const { return vehicleIndex_; }

 private:
  void ShowPage();
  int vehicleIndex_ = 0;
};

// What tells the two lesson lists apart: how many lessons, and their mode's row of keys and
// scene.
struct LessonListTraits {
  int lessons;
  const LevelRow& row;
};

// A lesson list: its children are the lesson buttons, unlocked below the stored count.
class LessonList : public Behaviour {
 public:
  std::vector<Ref<GameObject>> LevelButtons;
  // Lessons the game has; buttons from this index on are "coming soon". -1: all of them.
  int AvailableLessons = -1;
  // When set, the only lessons offered (the others are "coming soon"), before AvailableLessons.
  std::vector<int> OfferedLessons;

  void Start() override;
  // Bound to lesson button j (zero-based): stores it and opens the lesson scene.
  void LevelDidSelected(int lesson);

 protected:
  explicit LessonList(LessonListTraits traits) : traits_(traits) {}

 private:
  bool Offered(int lesson) const;
  LessonListTraits traits_;
  int sLevelNo_ = 0;
  int TotalLevels_ = 0;
  Ref<GameObject> LevelButtonsParent_;
  int UnlockedLevelsCount_ = 0;
};

class LevelSelectionForExcTraining : public LessonList {
 public:
  LevelSelectionForExcTraining() : LessonList({.lessons = 10, .row = rows::ExcavatorLessons}) {}
};

class LevelSelectionForTruckTraining : public LessonList {
 public:
  LevelSelectionForTruckTraining() : LessonList({.lessons = 5, .row = rows::TruckLessons}) {}
};

}  // namespace gw
