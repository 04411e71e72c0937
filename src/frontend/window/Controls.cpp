/*
 * Turns held keys and controller input into axis values for the shown joysticks, and controller
 * buttons into key presses or clicks. Parsing fills a ControlBindings; each Apply samples keys and
 * open pads into a ControlState, StickAxes maps that to values per side, and Apply writes them to
 * the joysticks or releases those no longer worked. Event maintains the list of pads that Apply
 * samples and handles buttons at once. WorksJoystick and the driving fallback read a flag set by
 * Apply, so they answer for the last Apply.
 */
#include "frontend/window/Controls.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Node.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/vehicle/Joystick.h"

namespace gw {

namespace {

// Collects errors instead of stopping at the first, so one pass reports every bad entry it
// reaches. It holds references and must not outlive the file name or the error list.
struct Reader {
  const std::string& file;
  std::vector<std::string>& errors;
  void Error(Node at, std::string_view what) {
    const Mark m = at.GetMark();
    errors.push_back(fmt::format("{}:{}:{}: {}", file, m.line, m.column, what));
  }
  std::optional<Key> KeyOf(Node n) {
    if (n.IsScalar())
      if (auto key = KeyFromName(n.Scalar())) return key;
    Error(n, fmt::format("\"{}\" is not a key", n.Scalar()));
    return std::nullopt;
  }
};

std::optional<StickSide> SideOf(std::string_view name) {
  if (name == "left") return StickSide::Left;
  if (name == "right") return StickSide::Right;
  return std::nullopt;
}

// Reads one section's sides, appending to what `b` already holds. `keys` picks the form of a
// value: a pair of key names, or one controller axis name. A bad entry is reported and skipped,
// and the rest are still read.
void ReadSides(Reader& r, Node section, ControlBindings& b, bool keys) {
  for (uint32_t i = 0; i < section.Size(); ++i) {
    const std::string_view name = section.Key(i).Scalar();
    // These two sit beside the sides under controller and are read by ParseControlBindings; under
    // keys they are errors.
    if (keys == false && (name == "deadZone" || name == "buttons")) continue;
    const std::optional<StickSide> side = SideOf(name);
    Node axes = section.Value(i);
    if (!side || !axes.IsMap()) {
      r.Error(section.Key(i),
              fmt::format("expected left or right with a map of axes, found \"{}\"", name));
      continue;
    }
    for (uint32_t a = 0; a < axes.Size(); ++a) {
      const std::string axis(axes.Key(a).Scalar());
      Node value = axes.Value(a);
      if (keys) {
        if (!value.IsSequence() || value.Size() != 2) {
          r.Error(value, "an axis takes two keys: [for -1, for +1]");
          continue;
        }
        // Both names are looked up before either is tested, so two bad keys give two errors.
        auto negative = r.KeyOf(value[0]);
        auto positive = r.KeyOf(value[1]);
        if (negative && positive)
          b.keys[static_cast<int>(*side)].push_back({axis, *negative, *positive});
      } else {
        std::string_view padName = value.Scalar();
        // "-lefty" becomes inverted with the name "lefty", as SDL's lookup does not know the sign.
        const bool inverted = !padName.empty() && padName.front() == '-';
        if (inverted) padName.remove_prefix(1);
        const SDL_GameControllerAxis padAxis =
            SDL_GameControllerGetAxisFromString(std::string(padName).c_str());
        if (!value.IsScalar() || padAxis == SDL_CONTROLLER_AXIS_INVALID) {
          r.Error(value,
                  fmt::format("\"{}\" is not a controller axis (leftx, lefty, rightx, righty, "
                              "triggerleft, triggerright)",
                              value.Scalar()));
          continue;
        }
        b.pad[static_cast<int>(*side)].push_back({axis, static_cast<int>(padAxis), inverted});
      }
    }
  }
}

void ReadButtons(Reader& r, Node buttons, ControlBindings& b) {
  for (uint32_t i = 0; i < buttons.Size(); ++i) {
    const std::string name(buttons.Key(i).Scalar());
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
      r.Error(buttons.Key(i), fmt::format("\"{}\" is not a controller button", name));
      continue;
    }
    Node action = buttons.Value(i);
    ControlBindings::PadButton bound;
    bound.button = static_cast<int>(button);
    // When a button has both key and click, key wins and click is not read.
    if (Node key = action.Get("key"); key.IsValid() && !key.IsNull()) {
      bound.key = r.KeyOf(key);
      // KeyOf has already reported the bad name, so the button is just dropped.
      if (!bound.key) continue;
    } else if (Node click = action.Get("click"); click.IsSequence() && click.Size() > 0) {
      for (uint32_t c = 0; c < click.Size(); ++c) bound.click.emplace_back(click[c].Scalar());
    } else {
      r.Error(action, "a button takes {key: KEY} or {click: [OBJECT, ...]}");
      continue;
    }
    b.buttons.push_back(std::move(bound));
  }
}

// Rescales what lies beyond the dead zone to start from 0, so the value does not jump at its edge.
// With a dead zone of 0.2, a raw -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, returned as -0.5. The floor
// on the divisor guards against a dead zone close to 1.
float PadValue(float raw, float deadZone) {
  const float size = std::abs(raw);
  if (size <= deadZone) return 0;
  return std::copysign(std::min((size - deadZone) / std::max(1.0f - deadZone, 1e-3f), 1.0f), raw);
}

// Tries the text as a path first; only a bare name, without a slash, is then looked up by name.
// Null when neither finds an object.
GameObject* Resolve(World& world, const std::string& path) {
  if (GameObject* go = world.FindPath(path)) return go;
  return path.find('/') == std::string::npos ? world.Find(path) : nullptr;
}

}  // namespace

bool ParseControlBindings(std::string_view text, const std::string& file, ControlBindings& bindings,
                          std::vector<std::string>& errors) {
  // The caller's list may already hold errors, so success means that this call added none.
  const size_t before = errors.size();
  Document doc;
  doc.SetFile(file);
  std::string error;
  Mark mark;
  if (!doc.Parse(text, error, mark)) {
    errors.push_back(fmt::format("{}:{}:{}: {}", file, mark.line, mark.column, error));
    return false;
  }
  Reader r{file, errors};
  Node root = doc.Root();
  // An empty file is valid and leaves the bindings as they were.
  if (root.IsNull()) return true;
  if (!root.IsMap()) {
    r.Error(root, "a controls file is a map with keys and controller");
    return false;
  }
  for (uint32_t i = 0; i < root.Size(); ++i) {
    const std::string_view section = root.Key(i).Scalar();
    Node value = root.Value(i);
    if (!value.IsMap()) {
      r.Error(value, fmt::format("\"{}\" takes a map", section));
    } else if (section == "keys") {
      ReadSides(r, value, bindings, true);
    } else if (section == "controller") {
      ReadSides(r, value, bindings, false);
      if (Node dz = value.Get("deadZone"); dz.IsScalar()) {
        float f = 0;
        // A rejected value leaves the dead zone unchanged.
        if (!detail::ParseFloat(dz.Scalar(), f) || f < 0 || f >= 1)
          r.Error(dz, "deadZone is a number from 0 up to 1");
        else
          bindings.deadZone = f;
      }
      if (Node buttons = value.Get("buttons"); buttons.IsMap()) ReadButtons(r, buttons, bindings);
    } else {
      r.Error(root.Key(i), fmt::format("unknown section \"{}\" (keys, controller)", section));
    }
  }
  return errors.size() == before;
}

bool LoadControlBindings(const std::filesystem::path& file, ControlBindings& bindings,
                         std::vector<std::string>& errors) {
  std::ifstream in(file);
  if (!in) {
    errors.push_back(fmt::format("{}: cannot read the controls file", file.string()));
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return ParseControlBindings(text.str(), file.string(), bindings, errors);
}

StickAxesBySide StickAxes(const ControlBindings& b, const ControlState& state,
                          std::array<bool, 2> shown) {
  StickAxesBySide out;
  std::array<bool, 2> active{false, false};
  for (int side = 0; side < 2; ++side) {
    // A side without a joystick hands its bindings to the other side; -1 means neither shows one.
    // With only the left shown, the right side's keys add to the left joystick's axes.
    const int target = shown[side] ? side : shown[1 - side] ? 1 - side : -1;
    if (target < 0) continue;
    auto& axes = out[target];
    for (const auto& k : b.keys[side]) {
      const bool neg = state.held.count(k.negative) > 0, pos = state.held.count(k.positive) > 0;
      axes[k.axis] += static_cast<float>(pos) - static_cast<float>(neg);
      // Activity is tracked apart from the value: both keys held sum to 0 but still count, so the
      // joystick is held at its centre rather than released.
      active[target] = active[target] || neg || pos;
    }
    for (const auto& p : b.pad[side]) {
      float v = PadValue(state.pad[static_cast<size_t>(p.padAxis)], b.deadZone);
      if (p.inverted) v = -v;
      axes[p.axis] += v;
      active[target] = active[target] || v != 0;
    }
  }
  for (int side = 0; side < 2; ++side) {
    // The sums above create entries even when nothing is held. Clearing them gives Apply the empty
    // map it takes as "let go".
    if (!active[side]) out[side].clear();
    // Keys and pads of both sides may add up on one axis, such as two held keys giving 2, which
    // becomes 1.
    for (auto& [axis, v] : out[side]) v = std::clamp(v, -1.0f, 1.0f);
  }
  return out;
}

struct Controls::Impl {
  ControlBindings bindings;
  bool subsystem = false;
  std::vector<SDL_GameController*> pads;
  std::array<bool, 2> moving{false, false};  // a side's joystick is being worked by bindings
  std::array<Ref<Joystick>, 2> worked;
  // Set by the first Apply and kept; the run must outlive this object, whose destructor reaches
  // into it.
  Run* run = nullptr;     // the run whose driving input falls back on ours
  bool anyShown = false;  // a joystick is shown: the keys are the joysticks'

  // The fallback holds a reference to this object, so it is taken out first. Pads are closed
  // before the subsystem they belong to is shut down.
  ~Impl() {
    if (run) run->Get<DrivingInput>().SetFallback({});
    for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
    if (subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // A bound key follows both press and release, while clicks happen on the press only. Every
  // binding of the button is carried out.
  void Button(Run& run, int button, bool down, const std::function<void(GameObject&)>& clicked) {
    for (const auto& bound : bindings.buttons) {
      if (bound.button != button) continue;
      if (bound.key) {
        if (down)
          run.Get<Input>().KeyDown(*bound.key);
        else
          run.Get<Input>().KeyUp(*bound.key);
      }
      if (!down) continue;
      for (const std::string& path : bound.click) {
        GameObject* target = Resolve(run.GetWorld(), path);
        std::string why;
        // A target that is missing, inactive or refuses the click passes the turn to the next
        // path. With [Resume, DrillOn] and Resume inactive, DrillOn is tried; the first success
        // ends the list.
        if (!target || !target->ActiveInHierarchy() || !UiDriver(run).Click(*target, why)) continue;
        if (clicked) clicked(*target);
        break;
      }
    }
  }
};

Controls::Controls() : impl_(std::make_unique<Impl>()) {}
Controls::~Controls() = default;

void Controls::Open(const std::filesystem::path& bindingsFile) {
  std::vector<std::string> errors;
  LoadControlBindings(bindingsFile, impl_->bindings, errors);
  for (const std::string& e : errors) Log::Error("{}", e);
  // Remembered so that the destructor quits only a subsystem that started.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    impl_->subsystem = true;
  else
    Log::Warning("No game controllers: {}", SDL_GetError());
}

void Controls::Event(Run& run, const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  Impl& c = *impl_;
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // In this event `which` is a device index; in the removal event it is an instance id, hence
      // the comparison by instance id there.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        c.pads.push_back(pad);
        Log::Info("Game controller: {}", SDL_GameControllerName(pad));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(c.pads, [&](SDL_GameController* pad) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which)
          return false;
        SDL_GameControllerClose(pad);
        return true;
      });
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      c.Button(run, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, clicked_);
      break;
    default:
      break;
  }
}

// A key bound on either side counts whichever joystick is shown, because StickAxes lends a side's
// bindings to the other.
bool Controls::WorksJoystick(Key key) const {
  if (!impl_->anyShown) return false;
  for (const auto& side : impl_->bindings.keys)
    for (const auto& k : side)
      if (k.negative == key || k.positive == key) return true;
  return false;
}

void Controls::Apply(Run& run, const Joystick* dragged, int width) {
  Impl& c = *impl_;
  ControlState state;
  for (const auto& side : c.bindings.keys)
    for (const auto& k : side)
      for (Key key : {k.negative, k.positive})
        if (Input::GetKey(key)) state.held.insert(key);
  for (SDL_GameController* pad : c.pads)
    for (int a = 0; a < kPadAxes; ++a) {
      const float v =
          SDL_GameControllerGetAxis(pad, static_cast<SDL_GameControllerAxis>(a)) / 32767.0f;
      // With several controllers the largest deflection wins, so an idle pad does not disturb the
      // one in use: 0.1 and -0.8 give -0.8.
      if (std::abs(v) > std::abs(state.pad[static_cast<size_t>(a)]))
        state.pad[static_cast<size_t>(a)] = v;
    }
  // The first shown joystick on each half of the screen.
  std::array<Joystick*, 2> sticks{nullptr, nullptr};
  const Screen& screen = run.Get<Screen>();
  std::vector<Joystick*> live;
  if (const auto* list = run.Find<LiveList<Joystick>>()) live = list->InTreeOrder();
  for (Joystick* j : live) {
    auto placement = ui::PlacementOf(j->GetGameObject(), screen);
    if (!placement) continue;
    // On a screen 1280 wide, a centre at 639 is left and one at 640 is right.
    const int side = placement->ScreenRect().Center().x < width * 0.5f ? 0 : 1;
    if (!sticks[side]) sticks[side] = j;
  }
  // While a joystick is shown the keys work it and do not drive besides, through the input
  // layer's own axes; with none shown the arrow keys and WASD drive as before.
  c.anyShown = sticks[0] || sticks[1];
  // Installed once; the lambda reads the flag when called, so it follows later frames without
  // being set again.
  if (!c.run) {
    c.run = &run;
    run.Get<DrivingInput>().SetFallback(
        [&c](std::string_view axis) { return c.anyShown ? 0.0f : Input::GetAxis(axis); });
  }
  const StickAxesBySide axes =
      StickAxes(c.bindings, state, {sticks[0] != nullptr, sticks[1] != nullptr});
  for (int side = 0; side < 2; ++side) {
    Joystick* stick = sticks[side];
    // A joystick the bindings let go of (or that moved away) is released once.
    if (c.moving[side] && (axes[side].empty() || c.worked[side].Get() != stick)) {
      // A joystick the pointer has taken over is not released, which would pull it from under the
      // drag.
      if (Joystick* was = c.worked[side].Get(); was && was != dragged) was->Release();
      c.moving[side] = false;
      c.worked[side] = {};
    }
    // Skipping leaves `moving` as it was, so a joystick worked before the drag is still settled
    // above once its keys are let go.
    if (!stick || stick == dragged || axes[side].empty()) continue;
    for (const auto& [axis, v] : axes[side]) stick->SetAxis(axis, v);
    c.moving[side] = true;
    c.worked[side] = stick;
  }
}

}  // namespace gw
