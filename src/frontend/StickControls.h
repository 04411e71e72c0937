#pragma once
// Keys and game controllers on the on-screen joysticks, as the bindings file
// (assets/settings/Controls.yaml) gives them: the one way from a key to a machine, headless
// and in the window alike.
//
// The joysticks are taken by side: "left" works the joystick shown on the left half of the
// screen (driving, the arm's swing and boom), "right" the one shown on the right half (the
// arm's stick and bucket, the hook, the tipper). When only one side shows a joystick, both
// sides' bindings work it, so the arrow keys drive as well as WASD. A HUD that shows more
// sticks than that names them: each named stick takes its own keys and controller axes while
// shown, and the sides leave it alone. A controller's buttons press a key (the back key) or
// click the first shown control of a list of objects (the window's part, window/Controls.h).
//
//   keys:
//     left:  {Horizontal: [a, d], Vertical: [s, w]}      # the key for -1, then for +1
//   controller:
//     left:  {Horizontal: leftx, Vertical: -lefty}     # SDL's axis names; "-" turns one over
//     deadZone: 0.2
//     buttons:
//       start: {key: escape}
//       a: {click: [Resume, DrillOn]}
//   frameStats: f3                                     # the window's frame time overlay
//   huds:
//     Canvas/TrainingHUD:                              # the HUD object, by its path
//       ArmJoystick: {keys: {Vertical: [k, i]}, controller: {Vertical: -righty}}
//
// The mapping is a pure function of what is held (StickAxes), tested without a device.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Run.h"
#include "engine/input/Input.h"

namespace gw {

class Joystick;

enum class StickSide { Left, Right };

// Game controllers' axes and buttons, by SDL's names and the numbers of its
// SDL_GameControllerAxis and SDL_GameControllerButton (the window hands SDL's numbers over).
inline constexpr int kPadAxes = 6;
inline constexpr int kPadButtons = 21;
std::optional<int> PadAxisFromName(std::string_view name);
std::optional<int> PadButtonFromName(std::string_view name);
std::string_view PadAxisName(int axis);
std::string_view PadButtonName(int button);

struct ControlBindings {
  struct KeyAxis {
    std::string axis;  // the joystick's axis: "Horizontal", "Vertical"
    Key negative = Key::None, positive = Key::None;
  };
  struct PadAxis {
    std::string axis;
    int padAxis = 0;
    bool inverted = false;
  };
  struct PadButton {
    int button = 0;
    std::optional<Key> key;          // held while the button is
    std::vector<std::string> click;  // object paths; the first that can be clicked is
  };
  // A stick its HUD names: the joystick object `stick` under the object at path `hud`.
  struct NamedStick {
    std::string hud;
    std::string stick;
    std::vector<KeyAxis> keys;
    std::vector<PadAxis> pad;
  };
  std::array<std::vector<KeyAxis>, 2> keys;  // by StickSide
  std::array<std::vector<PadAxis>, 2> pad;
  std::vector<NamedStick> sticks;
  float deadZone = 0.2f;
  std::vector<PadButton> buttons;
  // The key that shows and hides the window's frame time overlay (`frameStats: f3`).
  std::optional<Key> frameStatsKey;

  // True when `key` moves some stick.
  bool Binds(Key key) const;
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

// One shown joystick as the mapping sees it: the entry of `sticks` that names it (-1: none)
// and the half of the screen it is on.
struct ShownStick {
  int named = -1;
  StickSide side = StickSide::Left;
};

// The axes each shown stick gets, in the order given. A stick's map is empty while nothing
// bound to it is held (it is left to the pointer). A side works the first unnamed stick on its
// half; while only one half shows an unnamed stick, both sides' bindings work it.
using StickAxesList = std::vector<std::map<std::string, float>>;
StickAxesList StickAxes(const ControlBindings& bindings, const ControlState& state,
                        const std::vector<ShownStick>& shown);

// The run's bindings at work: at the start of every frame it reads what is held and moves the
// shown joysticks, letting go of one once nothing bound to it is held. The joystick the
// pointer drags is left to the pointer.
class StickControls final : public System {
 public:
  // Reads the bindings file; its errors are logged, and what could be read is used.
  bool Load(const std::filesystem::path& file);
  const ControlBindings& Bindings() const { return bindings_; }
  void SetBindings(ControlBindings bindings) { bindings_ = std::move(bindings); }

  // The window works the sticks at its own frame start, after its events (Apply, with the
  // controllers' axes and the dragged joystick); without a window, BeginFrame does.
  void FedByWindow() { fedByWindow_ = true; }
  void Apply(Run& run, const std::array<float, kPadAxes>& pad, const Joystick* dragged);

  // True when `key` works a shown joystick (it is bound and a joystick is shown), as the last
  // Apply found.
  bool WorksJoystick(Key key) const { return anyShown_ && bindings_.Binds(key); }

  void BeginFrame(Run& run) override;

 private:
  ControlBindings bindings_;
  bool fedByWindow_ = false;
  bool anyShown_ = false;
  std::vector<Ref<Joystick>> worked_;  // the sticks the bindings held at the last Apply
};

}  // namespace gw
