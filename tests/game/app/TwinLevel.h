#pragma once
// A level run by the app template's screen controller: the controller and the three screens,
// found by their names, opened and played for one frame.

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "game/app/GameplayScreensHandler.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw::test {

struct TwinLevel {
  gw::Run run;
  World& world = run.GetWorld();
  std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
  GameObject& root = world.CreateStaged("ScreensHandler");
  GameplayScreensHandler& handler = root.AddComponent<GameplayScreensHandler>();
  GameObject& pause = world.CreateStaged("PauseScreen");
  GameObject& complete = world.CreateStaged("GameCompleteScreen");
  GameObject& fail = world.CreateStaged("GameFailScreen");

  TwinLevel(int selected, int unlocked) {
    run.GetLog().AddSink(log);
    SavedProgress().SetInt(keys::SelectedLevel, selected);
    SavedProgress().SetInt(keys::UnlockedLevelsCount, unlocked);
    SavedProgress().SetInt(keys::TotalLevels, 10);
    world.AdoptAll({&root, &pause, &complete, &fail});  // screens found by their names
    run.Frame();
  }
};

}  // namespace gw::test
