#pragma once
// What tells one mode's levels apart on the level screens and in the level lists: the store
// keys of the selected level, of the unlocked count and of the level total, and the scene that
// Restart and Next reopen. The keys are PrefsKeys.h's.

#include <string_view>

#include "game/app/PrefsKeys.h"

namespace gw {

struct LevelRow {
  std::string_view selectedKey;
  std::string_view unlockedKey;
  std::string_view totalKey;
  std::string_view scene;
};

namespace rows {

// The construction levels of the level list, played in "Gameplay".
inline constexpr LevelRow Construction{keys::SelectedLevel, keys::UnlockedLevelsCount,
                                       keys::TotalLevels, "Gameplay"};
// The task levels (road-site and farming jobs) share the construction list's progress.
inline constexpr LevelRow TaskLevels = Construction;
inline constexpr LevelRow ExcavatorLessons{keys::SelectedExcTrainingLevel,
                                           keys::UnlockedLevelsCountExcTraining,
                                           keys::TotalExcTrainingLevels, "ExcavatorTraining"};
inline constexpr LevelRow TruckLessons{keys::SelectedTruckTrainingLevel,
                                       keys::UnlockedLevelsCountTruckTraining,
                                       keys::TotalTruckTrainingLevels, "DumpTruckTraining"};

}  // namespace rows

}  // namespace gw
