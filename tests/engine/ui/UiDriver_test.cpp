// A scripted press reaches a control only where a player's tap would.

#include "UiScene.h"

namespace gw::test {
namespace {

// Checks when a scripted press gets through to a control and what the driver answers when it does
// not. The table pairs one change to a scene with the reason expected for it, and a parameterised
// test applies each row to a fresh scene holding a button inside a full-screen panel. The tests
// after it build scenes of their own for things that let touches pass, for a button partly off
// screen and for an object without a control. Reasons are compared word for word, so a new wording
// in the driver must be repeated here.
struct Refusal {
  const char* name;
  void (*arrange)(UiScene& s, Button& target);
  const char* why;
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

// The lambdas capture nothing, since arrange is a plain function pointer, and reach objects
// through the scene or by path. They rely on the test's layout, Canvas/Pause/Resume.
const Refusal kRefusals[] = {
    {"hidden", [](UiScene&, Button& b) { b.GetGameObject().SetActive(false); }, "it is hidden"},
    {"hidden parent",
     [](UiScene& s, Button&) { s.run.GetWorld().FindPath("Canvas/Pause")->SetActive(false); },
     "it is hidden (Canvas/Pause is inactive)"},
    {"disabled", [](UiScene&, Button& b) { b.SetEnabled(false); }, "its Button is disabled"},
    {"not interactable", [](UiScene&, Button& b) { b.interactable = false; },
     "its Button is not interactable"},
    {"locked group",
     [](UiScene& s, Button&) {
       // The group sits on the parent, so the lock has to reach down to the button, and the reason
       // names the group's object.
       s.run.GetWorld().FindPath("Canvas/Pause")->AddComponent<CanvasGroup>().interactable = false;
     },
     "it is not interactable (CanvasGroup on Canvas/Pause)"},
    {"covered by a later sibling",
     [](UiScene& s, Button&) {
       // Created after Pause under the same canvas, so it lies above Pause and the button inside
       // it.
       s.Widget("Dialog", {0, 0}, {600, 400}).AddComponent<Image>();
     },
     "it is covered by Canvas/Dialog"},
    {"covered by a canvas sorted above",
     [](UiScene& s, Button&) {
       // Created without a parent, so this is a second root canvas, and its order of 1 puts it
       // above the scene's own.
       GameObject& top = s.run.GetWorld().CreateGameObject("Overlay");
       top.AddComponent<Canvas>().sortingOrder = 1;
       s.Widget("Shade", {0, 0}, {1280, 720}, &top).AddComponent<Image>();
     },
     "it is covered by Overlay/Shade"},
    {"covered by a blocking group",
     [](UiScene& s, Button&) {
       GameObject& loading = s.Widget("Loading", {0, 0}, {1280, 720});
       loading.AddComponent<CanvasGroup>().alpha = 0;  // invisible, but it still takes touches
       s.Widget("Backdrop", {0, 0}, {1280, 720}, &loading).AddComponent<Image>();
     },
     "it is covered by Canvas/Loading/Backdrop"},
    {"off screen",
     [](UiScene&, Button& b) {
       // The canvas ends 640 units right of its centre; the button now spans 1900 to 2100.
       b.GetComponent<RectTransform>()->anchoredPosition = {2000, 0};
     },
     "it is off screen"},
    {"no size",
     [](UiScene&, Button& b) {
       // One side of zero is enough, even with the height left at 80.
       b.GetComponent<RectTransform>()->sizeDelta = {0, 80};
     },
     "it has no size on screen"},
    {"disabled canvas",
     [](UiScene& s, Button&) { s.canvas.GetComponent<Canvas>()->SetEnabled(false); },
     "it is hidden (the Canvas on Canvas is disabled)"},
    {"touches pass through",
     [](UiScene& s, Button&) {
       s.run.GetWorld().FindPath("Canvas/Pause")->AddComponent<CanvasGroup>().blocksRaycasts =
           false;
     },
     "it does not take touches (blocksRaycasts is off)"},
    {"not on a canvas", [](UiScene&, Button& b) { b.GetTransform().SetParent(nullptr); },
     "it is not on a canvas"},
};

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, PressDoesNothingAndSaysWhy) {
  UiScene s;
  GameObject& pause = s.Widget("Pause", {0, 0}, {1280, 720});
  Button& resume = s.AddButton("Resume", {0, 0}, &pause);
  resume.onClick.bindings = {s.Call("Hit")};
  // Runs last, because rows look up the finished panel and add covers that must come later than
  // it.
  GetParam().arrange(s, resume);

  std::string why;
  EXPECT_FALSE(s.ui.Click(resume.GetGameObject(), why));
  EXPECT_EQ(why, std::string("\"Resume\" cannot be used: ") + GetParam().why);
  EXPECT_TRUE(s.probe.calls.empty());
}

// Test names may hold only letters, digits and underscores, so "hidden parent" becomes
// hidden_parent. Two rows must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(UiDriver, Refused, testing::ValuesIn(kRefusals), [](const auto& info) {
  std::string n;
  for (char c : std::string(info.param.name)) n += std::isalnum(c) ? c : '_';
  return n;
});

TEST(UiDriver, WhatDoesNotTakeTouchesDoesNotCover) {
  UiScene s;
  Button& b = s.AddButton("Start");
  b.onClick.bindings = {s.Call("Hit")};
  // Its own label, a text that lets touches through, and a panel whose group does.
  s.Widget("Label", {0, 0}, {180, 40}, &b.GetGameObject()).AddComponent<Text>().text = "Start";
  // Larger than the button and created after it, so it would cover the button if it took touches.
  s.Widget("Hint", {0, 0}, {400, 100}).AddComponent<Text>().raycastTarget = false;
  GameObject& fade = s.Widget("Fade", {0, 0}, {1280, 720});
  // Set on the panel, this must also hold for the full-screen image beneath it.
  fade.AddComponent<CanvasGroup>().blocksRaycasts = false;
  s.Widget("Black", {0, 0}, {1280, 720}, &fade).AddComponent<Image>();

  std::string why;
  EXPECT_TRUE(s.ui.Click(b.GetGameObject(), why)) << why;
  EXPECT_EQ(s.probe.calls.size(), 1u);
}

TEST(UiDriver, PartlyOffScreenIsTappedWhereItShows) {
  UiScene s;
  // 200 wide around screen x 0, the button spans -100 to 100 and shows from 0 to 100, with its
  // middle at 50. The cover spans 30 to 70, so a press aimed at the whole rect's middle, x 0,
  // would miss it.
  Button& b = s.AddButton("Corner", {-640, 0});  // half of it hangs off the left edge
  // Covers the middle of the part that shows, not the middle of the whole rect.
  s.Widget("Cover", {-590, 0}, {40, 40}).AddComponent<Image>();
  std::string why;
  EXPECT_FALSE(s.ui.Click(b.GetGameObject(), why));
  EXPECT_EQ(why, "\"Corner\" cannot be used: it is covered by Canvas/Cover");
}

TEST(UiDriver, OnlyButtonsAndTogglesAreClicked) {
  UiScene s;
  GameObject& label = s.Widget("Title", {0, 0});
  label.AddComponent<Text>();
  std::string why;
  // A text alone is no control, and the refusal lists the kinds that can be clicked; typing asks
  // for an InputField only.
  EXPECT_FALSE(s.ui.Click(label, why));
  EXPECT_EQ(why, "\"Title\" has no Button, Toggle, Dropdown or InputField");
  EXPECT_FALSE(s.ui.Type(label, "x", why));
  EXPECT_EQ(why, "\"Title\" has no InputField");
}

}  // namespace
}  // namespace gw::test
