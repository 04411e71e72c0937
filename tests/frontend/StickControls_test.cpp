// Keys and controllers on the on-screen joysticks: the bindings file, the mapping from what is
// held to each shown joystick's axes (by side, or by the name its HUD gives it), without a
// device, and the bindings at work on a run's joysticks.

#include "frontend/StickControls.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/Joystick.h"

namespace gw {
namespace {

ControlBindings Shipped() {
  ControlBindings b;
  std::vector<std::string> errors;
  EXPECT_TRUE(LoadControlBindings(GW_SOURCE_DIR "/assets/settings/Controls.yaml", b, errors))
      << (errors.empty() ? "" : errors.front());
  return b;
}

TEST(Controls, KeysAndSticksWorkTheJoystickOfTheirSide) {
  const ControlBindings b = Shipped();
  using Axes = std::map<std::string, float>;
  struct Case {
    const char* what;
    std::set<Key> held;
    std::vector<std::pair<int, float>> pad;
    std::array<bool, 2> shown;
    Axes left, right;
  };
  const int lefty = *PadAxisFromName("lefty"), rightx = *PadAxisFromName("rightx");
  const Case cases[] = {
      {"nothing held leaves both to the pointer", {}, {}, {true, true}, {}, {}},
      {"W drives the left",
       {Key::W},
       {},
       {true, true},
       Axes{{"Horizontal", 0}, {"Vertical", 1}},
       {}},
      {"the arrows work the right",
       {Key::UpArrow, Key::LeftArrow},
       {},
       {true, true},
       {},
       Axes{{"Horizontal", -1}, {"Vertical", 1}}},
      {"with one joystick shown the arrows work it too",
       {Key::UpArrow},
       {},
       {true, false},
       Axes{{"Horizontal", 0}, {"Vertical", 1}},
       {}},
      {"both sides on one joystick add up and stop at 1",
       {Key::W, Key::UpArrow, Key::D},
       {},
       {false, true},
       {},
       Axes{{"Horizontal", 1}, {"Vertical", 1}}},
      {"opposite keys cancel but still hold the joystick",
       {Key::A, Key::D},
       {},
       {true, true},
       Axes{{"Horizontal", 0}, {"Vertical", 0}},
       {}},
      {"no joystick shown", {Key::W}, {}, {false, false}, {}, {}},
      {"the left stick pushed up (SDL: -1) is ahead",
       {},
       {{int(lefty), -1.0f}},
       {true, true},
       Axes{{"Horizontal", 0}, {"Vertical", 1}},
       {}},
      {"inside the dead zone is rest", {}, {{lefty, 0.15f}}, {true, true}, {}, {}},
      {"past the dead zone the stick's travel is rescaled",
       {},
       {{rightx, 0.6f}},
       {true, true},
       {},
       Axes{{"Horizontal", 0.5f}, {"Vertical", 0}}},
  };
  for (const Case& c : cases) {
    ControlState state;
    state.held = c.held;
    for (auto [axis, v] : c.pad) state.pad[static_cast<size_t>(axis)] = v;
    std::vector<ShownStick> shown;
    std::vector<const Axes*> wanted;
    if (c.shown[0]) shown.push_back({-1, StickSide::Left}), wanted.push_back(&c.left);
    if (c.shown[1]) shown.push_back({-1, StickSide::Right}), wanted.push_back(&c.right);
    const StickAxesList got = StickAxes(b, state, shown);
    ASSERT_EQ(got.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      ASSERT_EQ(got[i].size(), wanted[i]->size()) << c.what << " (stick " << i << ")";
      for (const auto& [axis, v] : *wanted[i]) EXPECT_NEAR(got[i].at(axis), v, 1e-5f) << c.what;
    }
  }
}

TEST(Controls, ControllerButtonsPressKeysOrClickTheFirstShownControl) {
  const ControlBindings b = Shipped();
  auto find = [&](const char* name) -> const ControlBindings::PadButton* {
    for (const auto& p : b.buttons)
      if (p.button == *PadButtonFromName(name)) return &p;
    return nullptr;
  };
  ASSERT_TRUE(find("start"));
  EXPECT_EQ(find("start")->key, Key::Escape) << "start pauses (the back key)";
  ASSERT_TRUE(find("a"));
  EXPECT_FALSE(find("a")->click.empty());
}

TEST(Controls, ABadBindingsFileSaysWhereAndKeepsTheRest) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           Case{"keys:\n  left: {Vertical: [s, jump]}\n", "b.yaml:2:"},
           Case{"keys:\n  left: {Vertical: [s]}\n", "two keys"},
           Case{"keys:\n  middle: {Vertical: [s, w]}\n", "left or right"},
           Case{"controller:\n  left: {Vertical: leftz}\n", "not a controller axis"},
           Case{"controller:\n  buttons:\n    q: {key: escape}\n",
                "\"q\" is not a controller button"},
           Case{"controller:\n  buttons:\n    a: {press: Resume}\n", "{key: KEY} or {click:"},
           Case{"controller:\n  deadZone: 2\n", "deadZone"},
           Case{"mouse: {}\n", "unknown section"},
           Case{"huds:\n  Canvas/HUD: [Arm]\n", "map of its joysticks"},
           Case{"huds:\n  Canvas/HUD:\n    Arm: {keys: {Vertical: [k]}}\n", "two keys"},
           Case{"huds:\n  Canvas/HUD:\n    Arm: {mouse: {Vertical: x}}\n", "unknown part"},
           Case{"keys: [a\n", "b.yaml:"},
       }) {
    ControlBindings b;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseControlBindings(c.text, "b.yaml", b, errors)) << c.text;
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
  }
  // What could be read stays.
  ControlBindings b;
  std::vector<std::string> errors;
  EXPECT_FALSE(ParseControlBindings("keys:\n  left: {Vertical: [s, w], Horizontal: [a, nope]}\n",
                                    "b.yaml", b, errors));
  ASSERT_EQ(b.keys[0].size(), 1u);
  EXPECT_EQ(b.keys[0][0].positive, Key::W);
}

// A HUD with sticks laid out on the screen, worked by the run's StickControls.
struct Hud {
  gw::Run run;
  GameObject& canvas = run.GetWorld().CreateGameObject("Canvas");
  GameObject& hud = run.GetWorld().CreateGameObject("HUD", &canvas.GetTransform());
  StickControls& controls = run.Get<StickControls>();
  Input& input = run.Get<Input>();

  explicit Hud(ControlBindings bindings) {
    canvas.AddComponent<Canvas>();
    hud.AddComponent<RectTransform>();
    controls.SetBindings(std::move(bindings));
  }
  // A joystick centred `x` canvas units right of the middle of the screen.
  Joystick& Stick(const std::string& name, float x, GameObject* parent = nullptr) {
    GameObject& o = run.GetWorld().CreateGameObject(name, &(parent ? *parent : hud).GetTransform());
    o.AddComponent<RectTransform>().anchoredPosition = {x, 0};
    return o.AddComponent<Joystick>();
  }
  void Hold(Key key, bool down) { down ? input.KeyDown(key) : input.KeyUp(key); }
};

TEST(StickControls, KeysHoldTwoSticksAtOnceAndLetGoOfEachAlone) {
  Hud h(Shipped());
  Joystick& arm = h.Stick("Arm", -400);
  Joystick& bucket = h.Stick("Bucket", 400);
  h.Hold(Key::W, true);
  h.Hold(Key::UpArrow, true);
  h.Hold(Key::LeftArrow, true);
  h.run.Frame();
  EXPECT_EQ(arm.GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(bucket.GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(bucket.GetAxis("Horizontal"), -1.0f);
  EXPECT_TRUE(h.controls.WorksJoystick(Key::W));
  EXPECT_FALSE(h.controls.WorksJoystick(Key::P)) << "a key no stick takes";
  h.Hold(Key::W, false);
  h.run.Frame();
  EXPECT_EQ(arm.GetAxis("Vertical"), 0.0f) << "let go of once nothing bound to it is held";
  EXPECT_EQ(bucket.GetAxis("Vertical"), 1.0f);
  // The pointer's stick is the pointer's: a value it set stays when the keys let go.
  h.Hold(Key::UpArrow, false);
  h.Hold(Key::LeftArrow, false);
  bucket.SetAxis("Vertical", 0.4f);
  h.controls.Apply(h.run, {}, &bucket);
  EXPECT_EQ(bucket.GetAxis("Vertical"), 0.4f);
}

TEST(StickControls, AHudNamesItsSticksTheirOwnKeys) {
  ControlBindings b = Shipped();
  std::vector<std::string> errors;
  ASSERT_TRUE(
      ParseControlBindings("huds:\n  Canvas/HUD:\n    Drive: {keys: {Vertical: [k, i]}, "
                           "controller: {Vertical: -lefty}}\n",
                           "huds.yaml", b, errors))
      << errors.front();
  Hud h(b);
  // Three sticks, two of them on the left: the driving one is named, the arm's takes the left
  // side's keys, the bucket's the right side's. A "Drive" under another HUD is not named.
  Joystick& drive = h.Stick("Drive", -500);
  Joystick& arm = h.Stick("Arm", -300);
  Joystick& bucket = h.Stick("Bucket", 400);
  GameObject& other = h.run.GetWorld().CreateGameObject("OtherHUD", &h.canvas.GetTransform());
  other.AddComponent<RectTransform>();
  Joystick& stranger = h.Stick("Drive", 0, &other);
  struct Case {
    const char* what;
    std::vector<Key> held;
    float drive, arm, bucket, stranger;
  };
  for (const Case& c : {
           Case{"the named stick's own key", {Key::I}, 1, 0, 0, 0},
           Case{"W is the left side's: the first unnamed stick there", {Key::W}, 0, 1, 0, 0},
           Case{"all three at once", {Key::K, Key::W, Key::UpArrow}, -1, 1, 1, 0},
       }) {
    for (Key k : c.held) h.Hold(k, true);
    h.run.Frame();
    EXPECT_EQ(drive.GetAxis("Vertical"), c.drive) << c.what;
    EXPECT_EQ(arm.GetAxis("Vertical"), c.arm) << c.what;
    EXPECT_EQ(bucket.GetAxis("Vertical"), c.bucket) << c.what;
    EXPECT_EQ(stranger.GetAxis("Vertical"), c.stranger) << c.what;
    for (Key k : c.held) h.Hold(k, false);
    h.run.Frame();
  }
  // The named stick's controller axis, pushed up (SDL reads up as -1).
  std::array<float, kPadAxes> pad{};
  pad[static_cast<size_t>(*PadAxisFromName("lefty"))] = -1;
  h.controls.Apply(h.run, pad, nullptr);
  EXPECT_EQ(drive.GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(arm.GetAxis("Vertical"), 1.0f) << "the left side's stick too: both are bound to it";
}

}  // namespace
}  // namespace gw
