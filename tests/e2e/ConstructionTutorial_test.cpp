// Level 0's tutorial around its playthroughs (ConstructionLevel0Tutorial.gw and
// ConstructionLevel0TutorialOutOfOrder.gw play it step by step): it shows on a first play
// only, and each hint sits beside the control it teaches, on every screen shape, clear of
// the guidance line and of every control shown with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

class ConstructionTutorial : public GameFixture {
 protected:
  // From the splash to the first construction level, as a player goes.
  void OpenLevelZero() {
    Do("wait 1.5");
    CloseDailyReward();
    NameCompany();
    Do("click Canvas/StartButton");
    Do("wait 2.5");
    Do("click Canvas/Modes/TrainConstructionButton");
    Do("wait 0.2");
    Do("click Canvas/LevelList/SimpleButtons/Level1");
    Do("wait 6.5");
    Do("expect scene Gameplay");
    Do("expect active Levels/Level0");
  }
  // The tutorial's first hint comes up a second into the level.
  void ExpectTutorial(bool shown) {
    Do("wait 1.1");
    Do(std::string(shown ? "expect active" : "expect inactive") + " Levels/Level0/Tutorial/Drive");
  }
};

TEST_F(ConstructionTutorial, ShowsUntilDoneOrSkippedAndNeverAfterNotEvenOnALaterLaunch) {
  Start();
  OpenLevelZero();
  ExpectTutorial(true);
  // Leaving half way is not having seen it: it comes back.
  Do("click Canvas/HUD/PauseButton");
  EXPECT_FALSE(Try("click Levels/Level0/Tutorial/Skip")) << "the pause screen lies over it";
  Do("click Canvas/PauseScreen/Home");
  Do("wait 3");
  Do("click Canvas/Modes/TrainConstructionButton");
  Do("wait 0.2");
  Do("click Canvas/LevelList/SimpleButtons/Level1");
  Do("wait 6.5");
  ExpectTutorial(true);
  Do("expect stored TutorialShownConstruction absent");
  Do("click Levels/Level0/Tutorial/Skip");
  Do("expect stored TutorialShownConstruction 1");
  Do("frames 1");
  Do("expect inactive Levels/Level0/Tutorial");
  Do("click Canvas/HUD/PauseButton");
  Do("click Canvas/PauseScreen/Restart");
  Do("wait 3");
  Do("expect scene Gameplay");
  ExpectTutorial(false);
  Do("expect inactive Levels/Level0/Tutorial/Skip");

  Stop();  // the next launch, on the same saved game
  Start();
  OpenLevelZero();
  ExpectTutorial(false);
  Do("expect inactive Levels/Level0/Tutorial");
}

// Where a rect lies against another, in screen pixels.
bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool Inside(const Rect& r, const Screen& s) {
  return r.min.x >= -0.5f && r.min.y >= -0.5f && r.max.x <= s.width + 0.5f &&
         r.max.y <= s.height + 0.5f;
}
std::string Describe(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.min.x)) + ", " +
         std::to_string(static_cast<int>(r.min.y)) + ")-(" +
         std::to_string(static_cast<int>(r.max.x)) + ", " +
         std::to_string(static_cast<int>(r.max.y)) + ")";
}

TEST_F(ConstructionTutorial, EachHintPointsAtItsControlClearOfTheControlsShownWithIt) {
  Start();
  OpenLevelZero();
  World& world = GetRun().GetWorld();
  const std::vector<std::string> top = {"LevelInfoTextObj", "PauseButton",   "InfoButton",
                                        "CameraButton",     "OrbitOnButton", "OrbitOffButton",
                                        "DrivingCamButton"};
  const std::vector<std::string> driving = {"VehicleControlsObj", "CrusherButton"};
  const std::vector<std::string> drilling = {"CrushControl", "VehicleControlButton"};
  const std::vector<std::string> onFoot = {"CharacterJoyStick", "PickButton", "DropButton",
                                           "ExplodeButton"};
  struct Step {
    const char* hint;
    const char* control;  // what its arrow points at; empty: the view itself
    std::vector<std::string> shownWith;
  };
  const Step steps[] = {
      {"Drive", "VehicleControlsObj", driving},
      {"Crusher", "CrusherButton", driving},
      {"DrillOn", "CrushControl/DrillOn", drilling},
      {"HoldStill", "", drilling},
      {"DriveOn", "VehicleControlButton", drilling},
      {"Walk", "CharacterJoyStick", onFoot},
      {"Pick", "PickButton", onFoot},
      {"Carry", "CharacterJoyStick", onFoot},
      {"Drop", "DropButton", onFoot},
      {"GetAway", "CharacterJoyStick", onFoot},
      {"Explode", "ExplodeButton", onFoot},
  };
  auto rectOf = [&](const std::string& path, const Screen& screen) {
    GameObject* o = world.FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    auto placed = o ? ui::PlacementOf(*o, screen) : std::nullopt;
    EXPECT_TRUE(placed) << path << " is not on a canvas";
    return placed ? placed->ScreenRect() : Rect{};
  };
  for (const Screen screen : {Screen{1280, 720}, Screen{960, 720}, Screen{1680, 720}}) {
    const std::string shape = std::to_string(screen.width) + " x " + std::to_string(screen.height);
    for (const Step& step : steps) {
      SCOPED_TRACE(shape + ": hint " + step.hint);
      const std::string hint = std::string("Levels/Level0/Tutorial/") + step.hint;
      const Rect plate = rectOf(hint, screen), arrow = rectOf(hint + "/Arrow", screen);
      for (const Rect& part : {plate, arrow}) {
        EXPECT_TRUE(Inside(part, screen)) << Describe(part);
        std::vector<std::string> clear = top;
        clear.insert(clear.end(), step.shownWith.begin(), step.shownWith.end());
        for (const std::string& control : clear)
          EXPECT_FALSE(Overlap(part, rectOf("Canvas/HUD/" + control, screen)))
              << "covers " << control << ": " << Describe(part);
      }
      if (!*step.control) continue;
      // The arrow lies between the plate and the control, level with the control's middle
      // part: the control is on the arrow's side, and the arrow's middle faces it.
      const Rect target = rectOf(std::string("Canvas/HUD/") + step.control, screen);
      const Vec2 tip = arrow.Center();
      const std::string sprite = world.FindPath(hint + "/Arrow")->GetComponent<Image>()->sprite;
      const bool across = sprite == "arrow-left" || sprite == "arrow-right";
      if (across) {
        EXPECT_TRUE(tip.y > target.min.y && tip.y < target.max.y) << sprite;
        EXPECT_TRUE(sprite == "arrow-left" ? target.max.x <= arrow.min.x
                                           : target.min.x >= arrow.max.x)
            << sprite << " " << Describe(arrow) << " " << Describe(target);
      } else {
        EXPECT_TRUE(tip.x > target.min.x && tip.x < target.max.x) << sprite;
        EXPECT_TRUE(sprite == "arrow-down" ? target.max.y <= arrow.min.y
                                           : target.min.y >= arrow.max.y)
            << sprite << " " << Describe(arrow) << " " << Describe(target);
      }
    }
    SCOPED_TRACE(shape + ": the Skip button");
    const Rect skip = rectOf("Levels/Level0/Tutorial/Skip", screen);
    EXPECT_TRUE(Inside(skip, screen));
    std::vector<std::string> every = top;
    for (const auto* group : {&driving, &drilling, &onFoot})
      every.insert(every.end(), group->begin(), group->end());
    for (const std::string& control : every)
      EXPECT_FALSE(Overlap(skip, rectOf("Canvas/HUD/" + control, screen))) << "covers " << control;
  }
}

}  // namespace
}  // namespace gw
