/*
 * Turns held keys and controller axes into axis values for the on-screen joysticks. Parsing fills
 * a ControlBindings from the bindings text, skipping a bad entry with an error and reading on.
 * Apply then gathers the bound keys that are held and the joysticks that are laid out, has
 * StickAxes work out one axis map per joystick, and writes the maps that are not empty. It also
 * remembers which joysticks it worked, so that the next Apply can release those it no longer
 * works; a joystick let go of stays as it was set until that call. BeginFrame leads to Apply only
 * while no window feeds the controls.
 */
#include "frontend/StickControls.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/DataFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Node.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/Joystick.h"

namespace gw {

namespace {

// SDL's own spellings, in the order of its enumerations.
constexpr std::array<std::string_view, kPadAxes> kPadAxisNames = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
// A name's position is its button number, from "a" at 0 to "touchpad" at 20, so the order must
// stay. All 21 places are filled; a name left out would leave an empty view at the end, which
// IndexOf would match for an empty word.
constexpr std::array<std::string_view, kPadButtons> kPadButtonNames = {"a",
                                                                       "b",
                                                                       "x",
                                                                       "y",
                                                                       "back",
                                                                       "guide",
                                                                       "start",
                                                                       "leftstick",
                                                                       "rightstick",
                                                                       "leftshoulder",
                                                                       "rightshoulder",
                                                                       "dpup",
                                                                       "dpdown",
                                                                       "dpleft",
                                                                       "dpright",
                                                                       "misc1",
                                                                       "paddle1",
                                                                       "paddle2",
                                                                       "paddle3",
                                                                       "paddle4",
                                                                       "touchpad"};

// The match is exact, case included, and the index found is the number the rest of the code uses:
// "lefty" gives 1.
template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

// Holds references to the caller's file name and error list, so it must not outlive either. Its
// methods report and carry on, which lets one pass list many mistakes.
struct Reader {
  const std::string& file;
  std::vector<std::string>& errors;
  void Error(Node at, std::string_view what) {
    const Mark m = at.GetMark();
    errors.push_back(fmt::format("{}:{}:{}: {}", file, m.line, m.column, what));
  }
  // Gives nullopt only after reporting the error itself, so callers just drop the entry and add no
  // message of their own.
  std::optional<Key> KeyOf(Node n) {
    if (n.IsScalar())
      if (auto key = KeyFromName(n.Scalar())) return key;
    Error(n, fmt::format("\"{}\" is not a key", n.Scalar()));
    return std::nullopt;
  }

  // {Horizontal: [a, d], Vertical: [s, w]}
  void KeyAxes(Node axes, std::vector<ControlBindings::KeyAxis>& out) {
    for (uint32_t a = 0; a < axes.Size(); ++a) {
      Node value = axes.Value(a);
      if (!value.IsSequence() || value.Size() != 2) {
        Error(value, "an axis takes two keys: [for -1, for +1]");
        continue;
      }
      // Both words are looked up before either result is tested, so two wrong keys give two
      // errors. One wrong key drops the whole axis, as half a pair is not stored.
      auto negative = KeyOf(value[0]);
      auto positive = KeyOf(value[1]);
      if (negative && positive)
        out.push_back({std::string(axes.Key(a).Scalar()), *negative, *positive});
    }
  }

  // {Horizontal: leftx, Vertical: -lefty}
  void PadAxes(Node axes, std::vector<ControlBindings::PadAxis>& out) {
    for (uint32_t a = 0; a < axes.Size(); ++a) {
      Node value = axes.Value(a);
      // A value that is no scalar becomes an empty name, which matches no axis and ends in the
      // error below. "-lefty" loses its dash and gives axis 1 with inverted set; a lone "-" is
      // left empty and refused.
      std::string_view padName = value.IsScalar() ? value.Scalar() : std::string_view{};
      const bool inverted = !padName.empty() && padName.front() == '-';
      if (inverted) padName.remove_prefix(1);
      const std::optional<int> padAxis = PadAxisFromName(padName);
      if (!padAxis) {
        Error(value, fmt::format("\"{}\" is not a controller axis (leftx, lefty, rightx, righty, "
                                 "lefttrigger, righttrigger)",
                                 value.Scalar()));
        continue;
      }
      out.push_back({std::string(axes.Key(a).Scalar()), *padAxis, inverted});
    }
  }
};

std::optional<StickSide> SideOf(std::string_view name) {
  if (name == "left") return StickSide::Left;
  if (name == "right") return StickSide::Right;
  return std::nullopt;
}

// Serves both sections: `keys` picks whether a side's map is read as key pairs or as controller
// axes. The side's enum value is the index into the two-element arrays of the bindings.
void ReadSides(Reader& r, Node section, ControlBindings& b, bool keys) {
  for (uint32_t i = 0; i < section.Size(); ++i) {
    const std::string_view name = section.Key(i).Scalar();
    // These two sit beside the sides in the controller section and are read by
    // ParseControlBindings. Under keys they are reported like any other unknown name.
    if (!keys && (name == "deadZone" || name == "buttons")) continue;
    const std::optional<StickSide> side = SideOf(name);
    Node axes = section.Value(i);
    if (!side || !axes.IsMap()) {
      r.Error(section.Key(i),
              fmt::format("expected left or right with a map of axes, found \"{}\"", name));
      continue;
    }
    if (keys)
      r.KeyAxes(axes, b.keys[static_cast<int>(*side)]);
    else
      r.PadAxes(axes, b.pad[static_cast<int>(*side)]);
  }
}

void ReadButtons(Reader& r, Node buttons, ControlBindings& b) {
  for (uint32_t i = 0; i < buttons.Size(); ++i) {
    const std::string_view name = buttons.Key(i).Scalar();
    const std::optional<int> button = PadButtonFromName(name);
    if (!button) {
      r.Error(buttons.Key(i), fmt::format("\"{}\" is not a controller button", name));
      continue;
    }
    Node action = buttons.Value(i);
    ControlBindings::PadButton bound;
    bound.button = *button;
    // The key is tried first, so an action with both a key and a click list keeps only the key. A
    // null key counts as not given and lets the click list be used.
    if (Node key = action.Get("key"); key.IsValid() && !key.IsNull()) {
      bound.key = r.KeyOf(key);
      // KeyOf has already reported the bad name; the button is left unbound.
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

// huds: {HUD path: {stick name: {keys: {...}, controller: {...}}}}
void ReadHuds(Reader& r, Node huds, ControlBindings& b) {
  for (uint32_t h = 0; h < huds.Size(); ++h) {
    Node sticks = huds.Value(h);
    if (!sticks.IsMap()) {
      r.Error(sticks, "a HUD takes a map of its joysticks by name");
      continue;
    }
    for (uint32_t s = 0; s < sticks.Size(); ++s) {
      Node parts = sticks.Value(s);
      ControlBindings::NamedStick stick{
          std::string(huds.Key(h).Scalar()), std::string(sticks.Key(s).Scalar()), {}, {}};
      if (!parts.IsMap()) {
        r.Error(parts, "a joystick takes {keys: {AXIS: [KEY, KEY]}, controller: {AXIS: AXIS}}");
        continue;
      }
      for (uint32_t p = 0; p < parts.Size(); ++p) {
        const std::string_view part = parts.Key(p).Scalar();
        Node axes = parts.Value(p);
        if (!axes.IsMap())
          r.Error(axes, fmt::format("\"{}\" takes a map of axes", part));
        else if (part == "keys")
          r.KeyAxes(axes, stick.keys);
        else if (part == "controller")
          r.PadAxes(axes, stick.pad);
        else
          r.Error(parts.Key(p), fmt::format("unknown part \"{}\" (keys, controller)", part));
      }
      // Stored even when some of its parts were refused. The joystick then still counts as named,
      // so the sides' bindings leave it alone. Its position in this list is the index that
      // ShownStick::named holds.
      b.sticks.push_back(std::move(stick));
    }
  }
}

// Rescales what lies beyond the dead zone to the full range, so the value grows from 0 at the edge
// without a jump. With a dead zone of 0.2, a raw 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and a raw -1
// gives -1. The 1e-3 floor keeps the divisor above zero for a dead zone close to 1, and the cap
// holds the size to 1.
float PadValue(float raw, float deadZone) {
  const float size = std::abs(raw);
  if (size <= deadZone) return 0;
  return std::copysign(std::min((size - deadZone) / std::max(1.0f - deadZone, 1e-3f), 1.0f), raw);
}

// Adds what `keys` and `pad` say to `axes`; true when anything bound is held.
bool AddBound(const std::vector<ControlBindings::KeyAxis>& keys,
              const std::vector<ControlBindings::PadAxis>& pad, float deadZone,
              const ControlState& state, std::map<std::string, float>& axes) {
  bool active = false;
  for (const auto& k : keys) {
    // Two opposite keys held together add up to 0 but still count as active, so the joystick is
    // held at the centre and not left to the pointer.
    const bool neg = state.held.count(k.negative) > 0, pos = state.held.count(k.positive) > 0;
    // The entry is made even when neither key is held. While another binding keeps the stick
    // active, this axis is therefore written as 0 and returns to the centre once its own key is
    // let go.
    axes[k.axis] += static_cast<float>(pos) - static_cast<float>(neg);
    active = active || neg || pos;
  }
  for (const auto& p : pad) {
    float v = PadValue(state.pad[static_cast<size_t>(p.padAxis)], deadZone);
    // Turned over after the dead zone, which treats both signs alike. SDL's y axis points down, so
    // "-lefty" makes pushing up positive.
    if (p.inverted) v = -v;
    // Added, not assigned: keys, controller and the other side may all feed one axis. The sum can
    // leave -1..1 until StickAxes clamps it.
    axes[p.axis] += v;
    active = active || v != 0;
  }
  return active;
}

bool IsUnder(const GameObject& object, const GameObject& hud) {
  return object.GetTransform().IsChildOf(hud.GetTransform());
}

}  // namespace

std::optional<int> PadAxisFromName(std::string_view name) { return IndexOf(kPadAxisNames, name); }
std::optional<int> PadButtonFromName(std::string_view name) {
  return IndexOf(kPadButtonNames, name);
}
// Takes any number; one outside 0 to 5 gives an empty name.
std::string_view PadAxisName(int axis) {
  return axis >= 0 && axis < kPadAxes ? kPadAxisNames[static_cast<size_t>(axis)] : "";
}
std::string_view PadButtonName(int button) {
  return button >= 0 && button < kPadButtons ? kPadButtonNames[static_cast<size_t>(button)] : "";
}

// Looks at both sides and at the named sticks, whether or not their joysticks are shown. Keys
// pressed by controller buttons and the frameStats key do not count.
bool ControlBindings::Binds(Key key) const {
  auto in = [key](const std::vector<KeyAxis>& axes) {
    return std::any_of(axes.begin(), axes.end(),
                       [key](const KeyAxis& k) { return k.negative == key || k.positive == key; });
  };
  return in(keys[0]) || in(keys[1]) ||
         std::any_of(sticks.begin(), sticks.end(), [&](const NamedStick& s) { return in(s.keys); });
}

bool ParseControlBindings(std::string_view text, const std::string& file, ControlBindings& bindings,
                          std::vector<std::string>& errors) {
  // The caller's list may already hold errors, so success means that this call added none, not
  // that the list is empty.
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
  // An empty file is valid and leaves the bindings as they were passed in.
  if (root.IsNull()) return true;
  if (!root.IsMap()) {
    r.Error(root, "a controls file is a map with keys, controller and huds");
    return false;
  }
  for (uint32_t i = 0; i < root.Size(); ++i) {
    const std::string_view section = root.Key(i).Scalar();
    Node value = root.Value(i);
    // Tested before the map check below, since this is the one section whose value is a single
    // key.
    if (section == "frameStats") {
      if (value.IsScalar())
        bindings.frameStatsKey = r.KeyOf(value);
      else
        r.Error(value, "frameStats takes a key");
    } else if (!value.IsMap()) {
      r.Error(value, fmt::format("\"{}\" takes a map", section));
    } else if (section == "keys") {
      ReadSides(r, value, bindings, true);
    } else if (section == "controller") {
      ReadSides(r, value, bindings, false);
      if (Node dz = value.Get("deadZone"); dz.IsScalar()) {
        float f = 0;
        // At 1 no stick travel would be left above the dead zone, so 1 itself is refused. A
        // refused value leaves the earlier dead zone in place.
        if (!detail::ParseFloat(dz.Scalar(), f) || f < 0 || f >= 1)
          r.Error(dz, "deadZone is a number from 0 up to 1");
        else
          bindings.deadZone = f;
      }
      if (Node buttons = value.Get("buttons"); buttons.IsMap()) ReadButtons(r, buttons, bindings);
    } else if (section == "huds") {
      ReadHuds(r, value, bindings);
    } else {
      r.Error(root.Key(i),
              fmt::format("unknown section \"{}\" (keys, controller, frameStats, huds)", section));
    }
  }
  return errors.size() == before;
}

bool LoadControlBindings(const std::filesystem::path& file, ControlBindings& bindings,
                         std::vector<std::string>& errors) {
  std::string text, refused;
  // A missing file gets its message here, while a refused one brings the reason ReadDataFile
  // wrote.
  switch (ReadDataFile(file, text, refused)) {
    case DataFileRead::Ok:
      return ParseControlBindings(text, file.string(), bindings, errors);
    case DataFileRead::Missing:
      errors.push_back(fmt::format("{}: cannot read the controls file", file.string()));
      return false;
    case DataFileRead::Refused:
      errors.push_back(refused);
      return false;
  }
  return false;
}

// Works in two passes, sides first and named sticks second, then clears and clamps. The result
// runs parallel to `shown`: out[i] belongs to shown[i].
StickAxesList StickAxes(const ControlBindings& b, const ControlState& state,
                        const std::vector<ShownStick>& shown) {
  StickAxesList out(shown.size());
  std::vector<bool> active(shown.size(), false);
  // The sides: the first unnamed stick on each half.
  std::array<int, 2> bySide{-1, -1};
  for (size_t i = 0; i < shown.size(); ++i) {
    const int side = static_cast<int>(shown[i].side);
    if (shown[i].named < 0 && bySide[side] < 0) bySide[side] = static_cast<int>(i);
  }
  for (int side = 0; side < 2; ++side) {
    // A side without an unnamed stick falls back to the other side's. With a single unnamed stick
    // on the right at index 0, bySide is {-1, 0} and both sides work stick 0.
    const int target = bySide[side] >= 0 ? bySide[side] : bySide[1 - side];
    // Neither half shows an unnamed stick, so the sides' bindings have nothing to move.
    if (target < 0) continue;
    const bool held = AddBound(b.keys[side], b.pad[side], b.deadZone, state, out[target]);
    // Both sides can land on the same stick; a plain assignment would let an idle right side wipe
    // out what the left side holds.
    active[target] = active[target] || held;
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    const int named = shown[i].named;
    if (named < 0 || named >= static_cast<int>(b.sticks.size())) continue;
    const auto& stick = b.sticks[static_cast<size_t>(named)];
    // Assigning is enough here, because a named stick is never the target of a side.
    active[i] = AddBound(stick.keys, stick.pad, b.deadZone, state, out[i]);
  }
  for (size_t i = 0; i < out.size(); ++i) {
    // AddBound leaves zero entries behind for idle bindings. Clearing them gives the empty map by
    // which Apply knows to leave the stick alone.
    if (!active[i]) out[i].clear();
    // Clamped only after all the sums: a key at 1 and a controller at 0.5 on one axis give 1.5,
    // which becomes 1.
    for (auto& [axis, v] : out[i]) v = std::clamp(v, -1.0f, 1.0f);
  }
  return out;
}

// ---- StickControls ---------------------------------------------------------------------------

bool StickControls::Load(const std::filesystem::path& file) {
  // Parsing appends to the lists, so without this reset a second Load would add its bindings to
  // the old ones.
  bindings_ = {};
  std::vector<std::string> errors;
  const bool ok = LoadControlBindings(file, bindings_, errors);
  for (const std::string& e : errors) Log::Error("{}", e);
  return ok;
}

void StickControls::BeginFrame(Run& run) {
  // The window calls Apply itself. Running it here as well, with a controller at rest, would
  // release joysticks that only the controller holds.
  if (fedByWindow_) return;
  // This frame's keys, whichever system polls first.
  run.Get<Input>().Poll(run.GetTime().frameCount);
  Apply(run, {}, nullptr);
}

void StickControls::Apply(Run& run, const std::array<float, kPadAxes>& pad,
                          const Joystick* dragged) {
  ControlState state;
  state.pad = pad;
  const Input& input = run.Get<Input>();
  // Runs over the values strictly between None and Count and keeps only held keys that some stick
  // is bound to.
  for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k)
    if (input.GetKey(static_cast<Key>(k)) && bindings_.Binds(static_cast<Key>(k)))
      state.held.insert(static_cast<Key>(k));

  // The shown joysticks that are laid out on the screen, in scene order, with their HUD's
  // name for them and their half of the screen.
  const Screen& screen = run.Get<Screen>();
  World& world = run.GetWorld();
  std::vector<GameObject*> huds;
  // Parallel to bindings_.sticks, so one index serves both. Each path is looked up once per call,
  // and an entry can be null, which the matching below checks for.
  for (const auto& stick : bindings_.sticks) huds.push_back(world.FindPath(stick.hud));
  std::vector<Joystick*> sticks;
  std::vector<ShownStick> shown;
  if (const auto* list = run.Find<LiveList<Joystick>>())
    for (Joystick* j : list->InTreeOrder()) {
      auto placement = ui::PlacementOf(j->GetGameObject(), screen);
      if (!placement) continue;
      ShownStick s;
      // A joystick centred exactly on the middle line counts as right.
      s.side = placement->ScreenRect().Center().x < screen.width * 0.5f ? StickSide::Left
                                                                        : StickSide::Right;
      // The first entry that fits wins. The object's name alone is not enough: the joystick must
      // also lie under that entry's HUD, so two HUDs may use the same stick name.
      for (size_t n = 0; n < bindings_.sticks.size() && s.named < 0; ++n)
        if (huds[n] && bindings_.sticks[n].stick == j->GetGameObject().Name() &&
            IsUnder(j->GetGameObject(), *huds[n]))
          s.named = static_cast<int>(n);
      sticks.push_back(j);
      shown.push_back(s);
    }
  // Counts a dragged joystick too; WorksJoystick answers from this until the next Apply.
  anyShown_ = !sticks.empty();

  const StickAxesList axes = StickAxes(bindings_, state, shown);
  std::vector<Ref<Joystick>> worked;
  for (size_t i = 0; i < sticks.size(); ++i) {
    // Skipping keeps the joystick out of `worked`. An idle one that was worked last time is then
    // released below, while the dragged one is passed over there as well.
    if (sticks[i] == dragged || axes[i].empty()) continue;
    for (const auto& [axis, v] : axes[i]) sticks[i]->SetAxis(axis, v);
    worked.emplace_back(sticks[i]);
  }
  // A joystick the bindings let go of is released once; one the pointer took is its own.
  for (const Ref<Joystick>& was : worked_) {
    Joystick* j = was.Get();
    if (!j || j == dragged) continue;
    // Also catches a joystick that is no longer laid out: it is missing from `sticks`, so it
    // cannot be in `worked`.
    if (std::none_of(worked.begin(), worked.end(),
                     [j](const Ref<Joystick>& w) { return w.Get() == j; }))
      j->Release();
  }
  // Replaced only after the comparison above, which needs the previous list. A released joystick
  // drops out here, so the next call does not release it again.
  worked_ = std::move(worked);
}

}  // namespace gw
