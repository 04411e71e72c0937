#pragma once
// Keys and game controllers on the on-screen joysticks and buttons, as a settings file
// (assets/settings/Controls.yaml) binds them.
//
// The joysticks are taken by side: "left" works the joystick shown on the left half of the
// screen (driving, the arm's swing and boom), "right" the one shown on the right half (the
// arm's stick and bucket, the hook, the tipper). When only one side shows a joystick, both
// sides' bindings work it, so the arrow keys drive as well as WASD. A controller's buttons
// press a key (the back key) or click the first shown control of a list of objects. While
// any joystick is shown the keys work the joysticks only; the driving axes no longer read
// the arrow keys and WASD besides (with no joystick shown they drive as before).
//
//   keys:
//     left:  {Horizontal: [a, d], Vertical: [s, w]}      # the key for -1, then for +1
//   controller:
//     left:  {Horizontal: leftx, Vertical: -lefty}     # SDL's axis names; "-" turns one over
//     deadZone: 0.2
//     buttons:
//       start: {key: escape}
//       a: {click: [Resume, DrillOn]}
//
// Mapping is a pure function of what is held (StickAxes), tested without a device.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/input/Input.h"

namespace gw {

class Joystick;

enum class StickSide { Left, Right };

// SDL's controller axes and buttons, by the numbers of SDL_GameControllerAxis / Button.
inline constexpr int kPadAxes = 6;

struct ControlBindings {
  struct KeyAxis {
    std::string axis;  // the joystick's axis: "Horizontal", "Vertical"
    Key negative = Key::None, positive = Key::None;
  };
  struct PadAxis {
    std::string axis;
    int padAxis = 0;  // SDL_GameControllerAxis
    bool inverted = false;
  };
  struct PadButton {
    int button = 0;                  // SDL_GameControllerButton
    std::optional<Key> key;          // held while the button is
    std::vector<std::string> click;  // object paths; the first that can be clicked is
  };
  std::array<std::vector<KeyAxis>, 2> keys;  // by StickSide
  std::array<std::vector<PadAxis>, 2> pad;
  float deadZone = 0.2f;
  std::vector<PadButton> buttons;
};

// Reads a bindings file; false with "file:line:column: what is wrong" lines in `errors`
// (the bindings keep what could be read).
bool LoadControlBindings(const std::filesystem::path& file, ControlBindings& bindings,
                         std::vector<std::string>& errors);
bool ParseControlBindings(std::string_view text, const std::string& file, ControlBindings& bindings,
                          std::vector<std::string>& errors);

// What is held now: keys, and the controllers' axes (-1..1, SDL's signs: y down).
struct ControlState {
  std::set<Key> held;
  std::array<float, kPadAxes> pad{};
};

// The axes each side's joystick gets, by side; a side's map is empty while nothing bound to
// it is held (the joystick is left to the pointer). `shown` says which sides show a joystick.
using StickAxesBySide = std::array<std::map<std::string, float>, 2>;
StickAxesBySide StickAxes(const ControlBindings& bindings, const ControlState& state,
                          std::array<bool, 2> shown);

// The window's side of it: opens controllers as they are plugged in, reads keys and
// controllers every frame and moves the shown joysticks; controller buttons press keys or
// click controls.
class Controls {
 public:
  Controls();
  ~Controls();

  // Loads the bindings (errors logged) and starts SDL's controller support.
  void Open(const std::filesystem::path& bindingsFile);
  // SDL events the controls take (controllers plugged in or out, their buttons, keys);
  // keys are still the input layer's too.
  void Event(Run& run, const void* sdlEvent);
  // Moves the shown joysticks from what is held; `dragged` is the one the pointer holds,
  // left alone. `width` is the screen's in pixels.
  void Apply(Run& run, const Joystick* dragged, int width);
  // True when `key` works a shown joystick (it is bound and a joystick is shown), as the last
  // Apply found.
  bool WorksJoystick(Key key) const;
  // Called with each control a controller button clicked (the recorder listens).
  void OnClick(std::function<void(GameObject&)> listener) { clicked_ = std::move(listener); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::function<void(GameObject&)> clicked_;
};

}  // namespace gw
