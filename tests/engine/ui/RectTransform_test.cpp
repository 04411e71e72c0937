// Rect layout: where widgets land on screens of different sizes.

#include "UiScene.h"
#include "engine/render/Screen.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace gw::test {
namespace {

Rect ScreenRectOf(const GameObject& o) { return ui::PlacementOf(o).value().ScreenRect(); }

TEST(RectTransform, AnchorsPivotAndSizePlaceTheRect) {
  UiScene s;
  GameObject& corner = s.Widget("Coins", {-20, -10}, {200, 50});
  auto& rt = *corner.GetComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = {1, 1};  // the top right corner
  rt.pivot = {1, 1};
  EXPECT_EQ(ScreenRectOf(corner), (Rect{{1060, 660}, {1260, 710}}));
  EXPECT_EQ(rt.GetRect(), (Rect{{-200, -50}, {0, 0}}));

  GameObject& bar = s.Widget("Bar", {0, 0}, {-40, 30});
  auto& stretch = *bar.GetComponent<RectTransform>();
  stretch.anchorMin = {0, 0};
  stretch.anchorMax = {1, 0};  // along the bottom edge, 20 in from each side
  stretch.pivot = {0.5f, 0};
  EXPECT_EQ(ScreenRectOf(bar), (Rect{{20, 0}, {1260, 30}}));
}

TEST(RectTransform, TheCanvasScalesToTheScreen) {
  UiScene s;
  GameObject& corner = s.Widget("Pause", {-50, -50}, {100, 100});
  auto& rt = *corner.GetComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = {1, 1};
  s.run.Get<Screen>() = {2560, 1440};
  EXPECT_EQ(ScreenRectOf(corner), (Rect{{2360, 1240}, {2560, 1440}}));

  // A wider screen than the reference, matching halfway between width and height.
  Canvas& canvas = *s.canvas.GetComponent<Canvas>();
  struct Case {
    int w, h;
    float match, scale;
  };
  for (Case c : {Case{1280, 720, 0.5f, 1}, Case{2560, 720, 0, 2}, Case{2560, 720, 1, 1},
                 Case{2560, 720, 0.5f, 1.41421354f}, Case{640, 360, 0.5f, 0.5f}}) {
    canvas.matchWidthOrHeight = c.match;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor({c.w, c.h}), c.scale)
        << c.w << "x" << c.h << " match " << c.match;
  }
}

TEST(RectTransform, TransformMovesAndScalesAboutThePivot) {
  UiScene s;
  GameObject& panel = s.Widget("Panel", {0, 0}, {400, 200});
  panel.GetTransform().SetLocalPosition({0, -120, 0});
  panel.GetTransform().SetLocalScale({0.5f, 1, 1});
  EXPECT_EQ(ScreenRectOf(panel), (Rect{{540, 140}, {740, 340}}));
  // Children sit in the parent's scaled units; an object without a rect fills its parent.
  GameObject& fill = s.run.GetWorld().CreateGameObject("Fill", &panel.GetTransform());
  EXPECT_EQ(ScreenRectOf(fill), ScreenRectOf(panel));
}

TEST(HorizontalLayoutGroup, PlacesActiveChildrenInARow) {
  UiScene s;
  GameObject& row = s.Widget("Days", {0, 0}, {1000, 100});
  row.AddComponent<HorizontalLayoutGroup>().spacing = 10;
  GameObject& a = s.Widget("Day1", {999, 999}, {100, 50}, &row);  // anchored positions are ignored
  GameObject& hidden = s.Widget("Day2", {0, 0}, {100, 50}, &row);
  GameObject& c = s.Widget("Day3", {0, 0}, {200, 80}, &row);
  hidden.SetActive(false);
  EXPECT_EQ(ScreenRectOf(a), (Rect{{140, 335}, {240, 385}}));
  EXPECT_EQ(ScreenRectOf(c), (Rect{{250, 320}, {450, 400}}));
  std::vector<UiElement> drawn = s.run.Get<EventSystem>().DrawList();
  EXPECT_TRUE(drawn.empty()) << "rects without graphics or controls draw nothing";
}

}  // namespace
}  // namespace gw::test
