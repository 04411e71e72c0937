// The frame time overlay: the bindings' key shows and hides it, and its box lies inside the
// screen at every shape the game is played at.

#include "frontend/window/FrameOverlay.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "frontend/StickControls.h"

namespace gw {
namespace {

TEST(FrameOverlay, TheBoundKeyShowsAndHidesIt) {
  gw::Run run;
  ASSERT_TRUE(run.Get<StickControls>().Load(GW_SOURCE_DIR "/assets/settings/Controls.yaml"));
  ASSERT_EQ(run.Get<StickControls>().Bindings().frameStatsKey, Key::F3) << "as the README says";
  FrameOverlay overlay;
  auto press = [&](Key key) {
    run.Get<Input>().PressKey(key);
    run.Frame();
    overlay.Update(run);
    run.Frame();  // held no longer: no second flip
    overlay.Update(run);
  };
  EXPECT_FALSE(overlay.Shown()) << "off at start";
  press(Key::F3);
  EXPECT_TRUE(overlay.Shown());
  press(Key::F4);
  EXPECT_TRUE(overlay.Shown()) << "another key leaves it";
  press(Key::F3);
  EXPECT_FALSE(overlay.Shown());

  // Bound to another key, F3 no longer works it; without a binding nothing does.
  ControlBindings other = run.Get<StickControls>().Bindings();
  other.frameStatsKey = Key::F5;
  run.Get<StickControls>().SetBindings(other);
  press(Key::F3);
  EXPECT_FALSE(overlay.Shown());
  press(Key::F5);
  EXPECT_TRUE(overlay.Shown());
  other.frameStatsKey.reset();
  run.Get<StickControls>().SetBindings(other);
  press(Key::F5);
  EXPECT_TRUE(overlay.Shown());
}

TEST(FrameOverlay, TheBindingNamesAKey) {
  ControlBindings b;
  std::vector<std::string> errors;
  EXPECT_FALSE(ParseControlBindings("keys: {}\nframeStats: f33\n", "Controls.yaml", b, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Controls.yaml:2:13: \"f33\" is not a key");
  errors.clear();
  EXPECT_FALSE(ParseControlBindings("frameStats: [f3]\n", "Controls.yaml", b, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("frameStats takes a key"), std::string::npos) << errors[0];
}

TEST(FrameOverlay, ItsBoxLiesInsideTheScreenAtEveryShape) {
  struct Case {
    const char* what;
    float width, height;
  };
  const Case cases[] = {
      {"16:9", 1280, 720},        {"4:3", 960, 720},    {"21:9", 1680, 720},
      {"16:9 large", 3840, 2160}, {"a sliver", 90, 20},
  };
  for (const Case& c : cases) {
    const Vec2 text{c.height * 0.12f, c.height * 0.025f};  // "16.7 ms  60 fps" at 18 units
    const OverlayBox box = OverlayLayout(c.width, c.height, text);
    EXPECT_GE(box.min.x, 0) << c.what;
    EXPECT_GE(box.min.y, 0) << c.what;
    EXPECT_LE(box.max.x, c.width) << c.what;
    EXPECT_LE(box.max.y, c.height) << c.what;
    EXPECT_LE(box.min.x, box.text.x) << c.what;
    if (c.height >= 100) {
      // The text fits in its box, in the bottom left corner, clear of the edges.
      EXPECT_LE(box.text.x + text.x, box.max.x) << c.what;
      EXPECT_LE(box.text.y + text.y, box.max.y) << c.what;
      EXPECT_GT(box.min.x, 0) << c.what;
      EXPECT_LT(box.max.y, c.height) << c.what;
      EXPECT_LT(box.max.x, c.width / 2) << c.what;
      EXPECT_GT(box.min.y, c.height * 0.9f) << c.what;
    }
  }
  EXPECT_EQ(OverlayText(16.66, 59.7), "16.7 ms  60 fps");
}

}  // namespace
}  // namespace gw
