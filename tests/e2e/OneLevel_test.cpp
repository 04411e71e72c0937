// A mode's scene holds the level being played and no other: opened from the level list as a
// player opens it, each mode's "Levels" holds the chosen level's content alone, and Restart
// reopens the scene with that level's alone again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

class OneLevel : public GameFixture {
 protected:
  // The names under the scene's "Levels".
  std::vector<std::string> LevelsHeld() {
    std::vector<std::string> names;
    if (GameObject* levels = GetRun().GetWorld().FindPath("Levels"))
      for (Transform* child : levels->GetTransform().Children())
        names.push_back(child->GetGameObject().Name());
    return names;
  }
};

TEST_F(OneLevel, EachModesSceneHoldsOnlyThePlayedLevel) {
  struct Case {
    Mode mode;
    int level;
    std::vector<std::string> held;
  };
  const Case cases[] = {
      {Mode::Construction, 0, {"Level0"}},     {Mode::Construction, 2, {"RoughArea", "Level2"}},
      {Mode::Construction, 5, {"Level5"}},     {Mode::Farming, 3, {"Level3"}},
      {Mode::RoadConstruction, 0, {"Level0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " level " << c.level);
    std::filesystem::remove_all(DataDir());
    OpenLevel(c.mode, c.level);
    EXPECT_EQ(LevelsHeld(), c.held);
    Do("expect active Levels/Level" + std::to_string(c.level));
    EXPECT_FALSE(Logged().Contains("is not in this scene")) << "the controller found its level";
    Stop();
  }
}

TEST_F(OneLevel, RestartReopensTheSceneWithTheSameLevelAlone) {
  OpenLevel(Mode::Construction, 1);
  EXPECT_EQ(LevelsHeld(), (std::vector<std::string>{"Level1", "RoughArea"}));
  Do("click Canvas/HUD/PauseButton");
  Do("click Canvas/PauseScreen/Restart");
  Do("wait 6");
  Do("expect scene Gameplay");
  EXPECT_EQ(LevelsHeld(), (std::vector<std::string>{"Level1", "RoughArea"}));
}

}  // namespace
}  // namespace gw
