// Theme colours through the store: what a selector writes, how each kind of widget takes it,
// and what a theme never saved looks like.

#include <gtest/gtest.h>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/app/SavedProgress.h"
#include "game/profile/ColorPick.h"
#include "game/profile/UI_ColorApply.h"

namespace gw {
namespace {

// Follows theme colours from a selector through the store to images, texts and buttons, and checks
// a wall-colour picker that must leave the store alone. The selector writes its four colours once
// the run steps, and each themed widget then takes the ones for its type, turned over if asked.
// Tests therefore build everything first, run frames and only then compare. Channels are compared
// within 1e-6, because a turned-over value such as 1 - 0.2 need not equal 0.8 exactly in floating
// point.
void ExpectColor(Color got, Color want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 1e-6f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-6f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-6f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-6f) << what;
}

// The four colours all differ, so a widget that takes the wrong one fails.
constexpr Color Main{0.2f, 0.4f, 0.6f, 0.5f};
constexpr Color Secondary{0.9f, 0.1f, 0.3f, 1.0f};
constexpr Color TextMain{0.1f, 0.2f, 0.3f, 1.0f};
// The alpha of 0.25 would become 0.75 if it were turned over with the rest; Main's 0.5 could not
// show that.
constexpr Color TextSecondary{0.7f, 0.7f, 0.0f, 0.25f};

class Theme : public testing::Test {
 protected:
  // Type and Inverted are set after the component is added, so they count only if a frame runs
  // afterwards.
  UI_ColorApply& Themed(ContentType type, bool inverted, bool image, bool text, bool button) {
    GameObject& o = run.GetWorld().CreateGameObject("Widget");
    // White to begin with, so a theme that was never applied cannot pass for transparent black.
    if (image) o.AddComponent<Image>().color = {1, 1, 1, 1};
    if (text) o.AddComponent<Text>();
    if (button) o.AddComponent<Button>();
    auto& apply = o.AddComponent<UI_ColorApply>();
    apply.Type = type;
    apply.Inverted = inverted;
    return apply;
  }
  // Saves nothing by itself: the selector has to run a frame before the colours are in the store.
  void SaveTheme() {
    auto& selector = run.GetWorld().CreateGameObject("Theme").AddComponent<UI_ColorSelector>();
    selector.SelectedColorBlock = {Main, Secondary, TextMain, TextSecondary};
  }

  gw::Run run;
};

TEST_F(Theme, WithNoColourSavedEveryThemedWidgetIsTransparentBlack) {
  auto& plain = Themed(ContentType::Main, false, true, true, false);
  auto& inverted = Themed(ContentType::Secondary, true, true, false, false);
  run.Frame();
  // A channel missing from the store reads as 0, alpha included.
  ExpectColor(plain.GetGameObject().GetComponent<Image>()->color, {0, 0, 0, 0}, "image");
  ExpectColor(plain.GetGameObject().GetComponent<Text>()->color, {0, 0, 0, 0}, "text");
  // Turned over, black is white, but the alpha stays 0: still nothing shows.
  ExpectColor(inverted.GetGameObject().GetComponent<Image>()->color, {1, 1, 1, 0}, "inverted");
}

TEST_F(Theme, EachWidgetTakesItsColourFromTheSavedTheme) {
  SaveTheme();
  struct Case {
    const char* what;
    ContentType type;
    bool inverted;
    Color image, text;
  };
  // Inverting takes each of red, green and blue from 1 and keeps the alpha: Main's 0.2, 0.4, 0.6
  // at 0.5 becomes 0.8, 0.6, 0.4 at 0.5.
  const Case cases[] = {
      {"main", ContentType::Main, false, Main, TextMain},
      {"main inverted", ContentType::Main, true, {0.8f, 0.6f, 0.4f, 0.5f}, {0.9f, 0.8f, 0.7f, 1}},
      {"secondary", ContentType::Secondary, false, Secondary, TextSecondary},
      {"secondary inverted",
       ContentType::Secondary,
       true,
       {0.1f, 0.9f, 0.7f, 1},
       {0.3f, 0.3f, 1, 0.25f}},
  };
  std::vector<UI_ColorApply*> widgets;
  // Kept in the order of the cases, since the loop below pairs the two by index.
  for (const Case& c : cases) widgets.push_back(&Themed(c.type, c.inverted, true, true, false));
  run.Frames(2);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const GameObject& o = widgets[i]->GetGameObject();
    ExpectColor(o.GetComponent<Image>()->color, cases[i].image, "image");
    ExpectColor(o.GetComponent<Text>()->color, cases[i].text, "text");
  }
  // Each channel is a float of its own under the colour's name and a letter: 0.6 is Main's blue,
  // and 0.25 below is TextSecondary's alpha.
  EXPECT_FLOAT_EQ(SavedProgress(run).GetFloat("MainColorB"), 0.6f);
  EXPECT_FLOAT_EQ(SavedProgress(run).GetFloat("SecondaryTextColorA"), 0.25f);
}

// A button's states take the theme (pressed the other colour); Inverted is not for buttons,
// and its own image keeps its colour.
TEST_F(Theme, AButtonTakesTheThemeInItsStatesNotInverted) {
  SaveTheme();
  auto& main = Themed(ContentType::Main, true, true, false, true);
  // Has no image, so the states must be themed without one on the object.
  auto& secondary = Themed(ContentType::Secondary, false, false, false, true);
  run.Frames(2);
  const ColorBlock& m = main.GetGameObject().GetComponent<Button>()->colors;
  ExpectColor(m.normalColor, Main, "normal");
  ExpectColor(m.highlightedColor, Main, "highlighted");
  ExpectColor(m.pressedColor, Secondary, "pressed");
  ExpectColor(main.GetGameObject().GetComponent<Image>()->color, {1, 1, 1, 1}, "its image");
  const ColorBlock& s = secondary.GetGameObject().GetComponent<Button>()->colors;
  ExpectColor(s.normalColor, Secondary, "secondary normal");
  ExpectColor(s.pressedColor, Main, "secondary pressed");
}

TEST(ColorPick, ASwatchPaintsTheWallAndNamesItselfWithoutSaving) {
  gw::Run run;
  World& world = run.GetWorld();
  auto& wall = world.CreateGameObject("Wall").AddComponent<Image>();
  auto& name = world.CreateGameObject("Name").AddComponent<Text>();
  GameObject& row = world.CreateGameObject("Swatches");
  auto& pick = row.AddComponent<ColorPick>();
  pick.Wall = &wall;
  pick.Name = &name;
  for (auto [swatch, colour] :
       {std::pair{"Red", Color{1, 0, 0, 1}}, {"Teal", Color{0, 0.5f, 0.5f, 1}}}) {
    GameObject& s = world.CreateGameObject(swatch);
    // The order of parenting sets a swatch's index: Red is 0 and Teal is 1.
    s.GetTransform().SetParent(&row.GetTransform());
    s.AddComponent<Image>().color = colour;
    s.AddComponent<Button>();
  }
  run.Frame();
  // Goes through the swatch's own button, so it also proves that the picker connected it during
  // the frame.
  row.GetTransform().Children()[1]->GetGameObject().GetComponent<Button>()->Press();
  ExpectColor(wall.color, {0, 0.5f, 0.5f, 1}, "wall");
  EXPECT_EQ(name.text, "Teal");
  // With two swatches only 0 and 1 exist; another index must leave the last choice standing.
  pick.ColorSelected(7);  // no such swatch
  EXPECT_EQ(name.text, "Teal");
  // Looks at the whole store and not at one key, so a save under any name would fail.
  EXPECT_TRUE(SavedProgress(run).Entries().empty());
}

}  // namespace
}  // namespace gw
