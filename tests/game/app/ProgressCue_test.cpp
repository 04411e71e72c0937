// The progress cue: a bar over a point of the world while a job runs there, filled to the
// share done, always inside the screen, and hidden in a frame no job showed it.

#include "game/app/ProgressCue.h"

#include <gtest/gtest.h>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace gw {
namespace {

class ProgressCueTest : public testing::Test {
 protected:
  ProgressCueTest() {
    World& w = run_.GetWorld();
    GameObject& eye = w.CreateGameObject("MainCamera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();  // at the origin, looking along +z
    GameObject& canvas = w.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& holder = w.CreateGameObject("ProgressCue", &canvas.GetTransform());
    GameObject& bar = w.CreateGameObject("Bar", &holder.GetTransform());
    bar.AddComponent<RectTransform>().sizeDelta = {220, 34};
    bar.SetActive(false);
    GameObject& fill = w.CreateGameObject("Fill", &bar.GetTransform());
    Image& image = fill.AddComponent<Image>();
    image.type = ImageType::Filled;
    cue_ = &holder.AddComponent<ProgressCue>();
    cue_->bar = bar;
    cue_->fill = image;
    bar_ = &bar;
    image_ = &image;
  }

  // Shows the cue over `world` for one frame; the bar's rect on the screen, if shown.
  std::optional<Rect> ShowOnce(Vec3 world, float done) {
    cue_->Show(world, done);
    run_.Frame();
    if (!bar_->ActiveSelf()) return std::nullopt;
    return bar_->GetComponent<RectTransform>()->ScreenRect();
  }

  gw::Run run_;
  ProgressCue* cue_ = nullptr;
  GameObject* bar_ = nullptr;
  Image* image_ = nullptr;
};

TEST_F(ProgressCueTest, StandsOverItsPointInsideTheScreenAndFillsToTheShareDone) {
  EXPECT_EQ(ProgressCue::Of(run_), cue_);
  struct Case {
    const char* what;
    Vec3 world;
    bool shown;
    bool centred;  // over the point itself (it lies well inside the screen)
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, true, true},
      {"far off to the right", {40, 0, 10}, true, false},
      {"below the bottom edge", {0, -30, 10}, true, false},
      {"behind the camera", {0, 0, -10}, false, false},
  };
  for (const Screen screen : {Screen{1280, 720}, Screen{960, 720}, Screen{1680, 720}}) {
    run_.Get<Screen>() = screen;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " on " << screen.width << "x" << screen.height);
      const std::optional<Rect> rect = ShowOnce(c.world, 0.25f);
      ASSERT_EQ(rect.has_value(), c.shown);
      if (!rect) continue;
      EXPECT_GE(rect->min.x, 0);
      EXPECT_GE(rect->min.y, 0);
      EXPECT_LE(rect->max.x, static_cast<float>(screen.width));
      EXPECT_LE(rect->max.y, static_cast<float>(screen.height));
      if (c.centred) {
        EXPECT_NEAR(rect->Center().x, screen.width * 0.5f, 0.5f);
        EXPECT_NEAR(rect->Center().y, screen.height * 0.5f, 0.5f);
      }
      EXPECT_FLOAT_EQ(image_->fillAmount, 0.25f);
    }
  }
}

TEST_F(ProgressCueTest, HidesInAFrameNoJobShowedIt) {
  ASSERT_TRUE(ShowOnce({0, 0, 10}, 1.5f));
  EXPECT_FLOAT_EQ(image_->fillAmount, 1.0f) << "a share past the whole fills the bar";
  run_.Frame();
  EXPECT_FALSE(bar_->ActiveSelf());
  cue_->Show({0, 0, 10}, 0.5f);
  cue_->GetGameObject().SetActive(false);
  EXPECT_FALSE(bar_->ActiveSelf());
  EXPECT_EQ(ProgressCue::Of(run_), nullptr) << "a hidden cue is no scene's cue";
}

}  // namespace
}  // namespace gw
