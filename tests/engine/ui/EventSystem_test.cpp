// The pointer against the widgets: taps, drags, the selection and "is the pointer over UI".

#include <limits>

#include "UiScene.h"
#include "engine/input/Input.h"

namespace gw::test {
namespace {

using Calls = std::vector<std::string>;

// Turns while the pointer drags across the open scene, not when the drag began on a
// widget: the rule the look cameras follow.
class DragLook : public Behaviour {
 public:
  float turned = 0;
  bool dragging = false;
  void LateUpdate() override {
    const EventSystem& events = GetRun().Get<EventSystem>();
    const Input& input = GetRun().Get<Input>();
    if (events.IsPointerOverGameObject()) return;
    bool nothingSelected = !events.CurrentSelectedGameObject();
    if (input.GetMouseButtonDown(0) && nothingSelected)
      dragging = true;
    else if (input.GetMouseButtonUp(0) && nothingSelected)
      dragging = false;
    else if (input.GetMouseButton(0) && dragging && nothingSelected)
      turned += input.GetAxis("Mouse X");
  }
};

void Drag(UiScene& s, Vec2 from, Vec2 to) {
  Input& in = s.run.Get<Input>();
  in.PointerDown(UiScene::ToScreen(from));
  s.run.Frame();
  for (int i = 1; i <= 4; ++i) {
    in.MovePointer(UiScene::ToScreen(from + (to - from) * (i / 4.0f)));
    s.run.Frame();
  }
  in.PointerUp();
  s.run.Frame();
}

TEST(Pointer, TapOnAButtonClicksItOnRelease) {
  UiScene s;
  Button& b = s.AddButton("Start", {100, 50});
  b.onClick.bindings = {s.Call("Hit")};
  b.colors.pressedColor = {1, 0, 0, 1};
  Input& in = s.run.Get<Input>();

  in.PointerDown(UiScene::ToScreen({150, 60}));
  s.run.Frame();
  EXPECT_TRUE(s.probe.calls.empty()) << "a press alone does not click";
  EXPECT_EQ(b.CurrentColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(s.run.Get<EventSystem>().CurrentSelectedGameObject(), &b.GetGameObject());
  in.PointerUp();
  s.run.Frame();
  EXPECT_EQ(s.probe.calls, (Calls{"Hit()"}));
  EXPECT_EQ(b.CurrentColor(), b.colors.highlightedColor) << "the pointer still hovers it";

  // Pressed on the button, let go beside it: no click. Pressed on nothing: no selection.
  Drag(s, {100, 50}, {500, 50});
  EXPECT_EQ(s.probe.calls.size(), 1u);
  Drag(s, {-500, -300}, {-400, -300});
  EXPECT_EQ(s.run.Get<EventSystem>().CurrentSelectedGameObject(), nullptr);
}

TEST(Pointer, ATapOnAHiddenLockedOrCoveredButtonDoesNothing) {
  UiScene s;
  Button& hidden = s.AddButton("Hidden", {-400, 0});
  Button& locked = s.AddButton("Locked", {0, 0});
  Button& covered = s.AddButton("Covered", {400, 0});
  for (Button* b : {&hidden, &locked, &covered}) b->onClick.bindings = {s.Call("Say", b->Name())};
  hidden.GetGameObject().SetActive(false);
  locked.interactable = false;
  s.Widget("Cover", {400, 0}, {300, 300}).AddComponent<Image>();

  for (float x : {-400.0f, 0.0f, 400.0f}) Drag(s, {x, 0}, {x, 0});
  EXPECT_TRUE(s.probe.calls.empty());
}

TEST(Pointer, ADragThatStartsOnAWidgetDoesNotTurnTheView) {
  UiScene s;
  s.AddButton("Brake", {-500, -250});
  DragLook& look = s.run.GetWorld().CreateGameObject("Camera").AddComponent<DragLook>();
  s.run.Frame();

  Drag(s, {-500, -250}, {0, -250});  // from the button onto the open scene
  EXPECT_EQ(look.turned, 0);
  // Across the open scene: the press there clears the button's selection first.
  Drag(s, {-300, 100}, {200, 100});
  EXPECT_GT(look.turned, 0);
}

TEST(Pointer, IsOverUiOnlyWhereWidgetsTakeTouches) {
  UiScene s;
  s.Widget("Panel", {0, 0}, {400, 400}).AddComponent<Image>();
  s.Widget("Caption", {0, 300}, {400, 50}).AddComponent<Text>().raycastTarget = false;
  Input& in = s.run.Get<Input>();
  auto overAt = [&](Vec2 p) {
    in.MovePointer(UiScene::ToScreen(p));
    s.run.Frame();
    return s.run.Get<EventSystem>().IsPointerOverGameObject();
  };
  EXPECT_TRUE(overAt({0, 0}));
  EXPECT_FALSE(overAt({0, 300}));
  EXPECT_FALSE(overAt({500, 0}));
  s.run.GetWorld().FindPath("Canvas")->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_FALSE(overAt({0, 0})) << "a disabled canvas shows nothing";
}

TEST(Pointer, HoldingASliderDragsItsValue) {
  UiScene s;
  GameObject& o = s.Widget("Volume", {0, 0}, {400, 40});
  auto& slider = o.AddComponent<Slider>();
  slider.maxValue = 10;
  slider.onValueChanged.bindings = {s.Call("Amount")};
  Drag(s, {-200, 0}, {100, 0});  // from the left end to three quarters
  EXPECT_FLOAT_EQ(slider.value, 7.5f);
  EXPECT_EQ(s.probe.calls.back(), "Amount(7.5)");
}

TEST(Pointer, ADragFromNowhereLeavesASliderInRange) {
  UiScene s;
  GameObject& o = s.Widget("Volume", {0, 0}, {400, 40});
  auto& slider = o.AddComponent<Slider>();
  slider.minValue = -40;
  slider.maxValue = 0;
  slider.value = -10;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Drag(s, {0, 0}, {nan, nan});
  EXPECT_FLOAT_EQ(slider.value, -20) << "where the press put it: the moves to nowhere say nothing";
  Drag(s, {0, 0}, {3e38f, 0});
  EXPECT_FLOAT_EQ(slider.value, 0);
  slider.SetValue(-std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(slider.value, -40);
  slider.SetValue(nan);
  EXPECT_FLOAT_EQ(slider.value, -40);
}

TEST(CanvasGroup, AlphaMultipliesDownTheTree) {
  UiScene s;
  GameObject& screen = s.Widget("LoadingScreen", {0, 0}, {1280, 720});
  auto& outer = screen.AddComponent<CanvasGroup>();
  GameObject& bar = s.Widget("Bar", {0, 0}, {400, 20}, &screen);
  bar.AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& fill = bar.AddComponent<Image>();
  fill.color = {1, 1, 1, 0.8f};

  outer.alpha = 0.5f;
  EXPECT_FLOAT_EQ(fill.EffectiveColor().a, 0.2f);
  std::vector<UiElement> drawn = s.run.Get<EventSystem>().DrawList();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawn[0].alpha, 0.25f);
  outer.alpha = 0;
  EXPECT_FLOAT_EQ(fill.EffectiveColor().a, 0);
  outer.SetEnabled(false);
  EXPECT_FLOAT_EQ(fill.EffectiveColor().a, 0.4f) << "a disabled group does nothing";
}

// A drop-down opens on a tap; while open its list lies over the widgets below it, a tap on
// an option chooses it (the bindings run, as for a script's pick) and a tap elsewhere only
// closes it.
TEST(Pointer, ADropDownListChoosesOnATapAndClosesOnATapElsewhere) {
  UiScene s;
  GameObject& o = s.Widget("Quality", {0, 100}, {300, 60});
  o.AddComponent<Image>();
  auto& dropdown = o.AddComponent<Dropdown>();
  dropdown.options = {"Low", "Mid", "High"};
  dropdown.onValueChanged.bindings = {s.Call("Add")};
  Button& under = s.AddButton("Under", {0, -20});  // where the list's second row falls
  under.onClick.bindings = {s.Call("Hit")};
  auto tap = [&](Vec2 at) { Drag(s, at, at); };

  tap({0, 100});
  ASSERT_TRUE(dropdown.IsExpanded());
  std::optional<DropdownList> list = s.run.Get<EventSystem>().ExpandedList();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->rows.size(), 3u);
  EXPECT_EQ(list->rows[1], (Rect{{490, 310}, {790, 370}})) << "below the control";
  tap({0, -20});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.value, 1);
  EXPECT_EQ(s.probe.calls, (Calls{"Add(1)"})) << "the button under the list is not pressed";

  tap({0, 100});
  tap({500, -300});  // elsewhere
  EXPECT_FALSE(dropdown.IsExpanded());
  tap({0, -20});  // the list is gone: the button takes taps again
  EXPECT_EQ(s.probe.calls, (Calls{"Add(1)", "Hit()"}));

  // A list whose drop-down is hidden while open closes, and leaves the pointer alone.
  tap({0, 100});
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_FALSE(s.run.Get<EventSystem>().ExpandedList());
  tap({0, -20});
  EXPECT_EQ(s.probe.calls.back(), "Hit()");
  EXPECT_EQ(s.probe.calls.size(), 3u);
}

// A dialog over a panel is modal: its backdrop takes every tap and hover meant for the
// panel's controls, and a drop-down list left open on the panel closes rather than stay
// drawn over the dialog; once the dialog goes, the panel works again.
TEST(Pointer, ADialogOverAPanelTakesThePointerAndClosesTheListOpenUnderIt) {
  UiScene s;
  Button& under = s.AddButton("Under", {-300, 0});
  under.onClick.bindings = {s.Call("Say", std::string("panel"))};
  GameObject& o = s.Widget("Quality", {300, 100}, {300, 60});
  o.AddComponent<Image>();
  auto& dropdown = o.AddComponent<Dropdown>();
  dropdown.options = {"Low", "High"};
  auto tap = [&](Vec2 at) { Drag(s, at, at); };
  tap({300, 100});
  ASSERT_TRUE(s.run.Get<EventSystem>().ExpandedList());

  GameObject& dialog = s.run.GetWorld().CreateGameObject("Dialog");
  dialog.AddComponent<Canvas>().sortingOrder = 20;
  GameObject& shade = s.Widget("Shade", {0, 0}, {0, 0}, &dialog);
  auto& rt = *shade.GetComponent<RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  shade.AddComponent<Image>().color = {0, 0, 0, 0.6f};
  Button& no = s.AddButton("No", {300, -200}, &dialog);
  no.onClick.bindings = {s.Call("Say", std::string("dialog"))};
  s.run.Frame();
  EXPECT_FALSE(s.run.Get<EventSystem>().ExpandedList()) << "the list under the dialog closed";
  EXPECT_FALSE(dropdown.IsExpanded());

  s.run.Get<Input>().MovePointer(UiScene::ToScreen({-300, 0}));
  s.run.Frame();
  EXPECT_EQ(s.run.Get<EventSystem>().Hovered(), nullptr) << "nothing under the dialog lights up";
  tap({-300, 0});
  tap({300, 100});
  EXPECT_FALSE(dropdown.IsExpanded());
  tap({300, -200});
  EXPECT_EQ(s.probe.calls, (Calls{"Say(dialog)"}));

  dialog.SetActive(false);
  tap({-300, 0});
  EXPECT_EQ(s.probe.calls.back(), "Say(panel)");
}

TEST(Pointer, ADropDownListStaysInsideTheScreen) {
  const Vec2 screen{1280, 720};
  struct Case {
    const char* where;
    Rect control;
    int count;
    Rect first, last;
  };
  const Case cases[] = {
      {"room below",
       {{100, 600}, {400, 660}},
       3,
       {{100, 540}, {400, 600}},
       {{100, 420}, {400, 480}}},
      {"none below: above",
       {{100, 60}, {400, 120}},
       3,
       {{100, 240}, {400, 300}},
       {{100, 120}, {400, 180}}},
      {"neither: from the top",
       {{100, 300}, {400, 360}},
       10,
       {{100, 660}, {400, 720}},
       {{100, 120}, {400, 180}}},
      {"too many: rows shrink",
       {{100, 300}, {400, 360}},
       24,
       {{100, 690}, {400, 720}},
       {{100, 0}, {400, 30}}},
      {"off the right edge",
       {{1100, 600}, {1400, 660}},
       1,
       {{980, 540}, {1280, 600}},
       {{980, 540}, {1280, 600}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    std::vector<Rect> rows = DropdownListRows(c.control, c.count, screen);
    ASSERT_EQ(rows.size(), static_cast<size_t>(c.count));
    EXPECT_EQ(rows.front(), c.first);
    EXPECT_EQ(rows.back(), c.last);
  }
  EXPECT_TRUE(DropdownListRows({{0, 0}, {100, 50}}, 0, screen).empty());
}

}  // namespace
}  // namespace gw::test
