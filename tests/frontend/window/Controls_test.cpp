// Keys and controllers on the on-screen joysticks: the bindings file and the mapping from
// what is held to each side's joystick axes, without a device.

#include "frontend/window/Controls.h"

#include <SDL.h>
#include <gtest/gtest.h>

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
  const float lefty = SDL_CONTROLLER_AXIS_LEFTY, rightx = SDL_CONTROLLER_AXIS_RIGHTX;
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
      {"inside the dead zone is rest", {}, {{int(lefty), 0.15f}}, {true, true}, {}, {}},
      {"past the dead zone the stick's travel is rescaled",
       {},
       {{int(rightx), 0.6f}},
       {true, true},
       {},
       Axes{{"Horizontal", 0.5f}, {"Vertical", 0}}},
  };
  for (const Case& c : cases) {
    ControlState state;
    state.held = c.held;
    for (auto [axis, v] : c.pad) state.pad[static_cast<size_t>(axis)] = v;
    const StickAxesBySide got = StickAxes(b, state, c.shown);
    for (int side = 0; side < 2; ++side) {
      const Axes& want = side == 0 ? c.left : c.right;
      ASSERT_EQ(got[side].size(), want.size()) << c.what << (side ? " (right)" : " (left)");
      for (const auto& [axis, v] : want) EXPECT_NEAR(got[side].at(axis), v, 1e-5f) << c.what;
    }
  }
}

TEST(Controls, ControllerButtonsPressKeysOrClickTheFirstShownControl) {
  const ControlBindings b = Shipped();
  auto find = [&](SDL_GameControllerButton button) -> const ControlBindings::PadButton* {
    for (const auto& p : b.buttons)
      if (p.button == button) return &p;
    return nullptr;
  };
  ASSERT_TRUE(find(SDL_CONTROLLER_BUTTON_START));
  EXPECT_EQ(find(SDL_CONTROLLER_BUTTON_START)->key, Key::Escape) << "start pauses (the back key)";
  ASSERT_TRUE(find(SDL_CONTROLLER_BUTTON_A));
  EXPECT_FALSE(find(SDL_CONTROLLER_BUTTON_A)->click.empty());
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

}  // namespace
}  // namespace gw
