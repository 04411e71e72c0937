#include "frontend/window/Recorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/Script.h"

namespace gw {

double PacedClock::NextFrame() {
  const auto now = std::chrono::steady_clock::now();
  const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(frame_));
  if (!started_ || now > due_ + 4 * frame) {
    started_ = true;
    due_ = now;
  } else if (now < due_) {
    std::this_thread::sleep_until(due_);
  }
  due_ += frame;
  return frame_;
}

std::optional<uint64_t> RecordedSeed(std::string_view script) {
  const std::string_view first = script.substr(0, script.find('\n'));
  if (!first.starts_with("# Recorded")) return std::nullopt;
  const size_t at = first.find(" seed ");
  if (at == std::string_view::npos) return std::nullopt;
  uint64_t seed = 0;
  size_t i = at + 6;
  if (i >= first.size() || !std::isdigit(static_cast<unsigned char>(first[i]))) return std::nullopt;
  for (; i < first.size() && std::isdigit(static_cast<unsigned char>(first[i])); ++i)
    seed = seed * 10 + static_cast<uint64_t>(first[i] - '0');
  return seed;
}

namespace {

// A word of a script line, quoted when it has spaces.
std::string Word(std::string_view w) {
  if (w.find_first_of(" \t#") == std::string_view::npos && !w.empty()) return std::string(w);
  return fmt::format("\"{}\"", w);
}

}  // namespace

Recorder::Recorder(uint64_t seed, double frameSeconds) : seed_(seed), frameSeconds_(frameSeconds) {}

std::string Recorder::PathOf(const GameObject& object) {
  std::string path = object.Name();
  for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

void Recorder::Clicked(GameObject& target) { pendingClicks_.push_back(PathOf(target)); }

std::vector<bool> Recorder::Edges(bool was, bool down, bool up, bool now) {
  if (down && up) {
    if (now) return was ? std::vector<bool>{false, true} : std::vector<bool>{true, false, true};
    return was ? std::vector<bool>{false, true, false} : std::vector<bool>{true, false};
  }
  if (down) return {true};
  if (up) return {false};
  if (now != was) return {now};
  return {};
}

void Recorder::Keys(const Input& input, Frame& f) {
  for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k) {
    const Key key = static_cast<Key>(k);
    bool& held = keys_[static_cast<size_t>(k)];
    // A key that works a joystick is not the game's: the replay holds it up meanwhile.
    const std::vector<bool> edges =
        skipKey_ && skipKey_(key)
            ? Edges(held, false, false, false)
            : Edges(held, input.GetKeyDown(key), input.GetKeyUp(key), input.GetKey(key));
    for (bool press : edges) {
      f.lines.push_back(
          {fmt::format("{} {}", press ? "press" : "release", Word(KeyName(key))), key, press});
      held = press;
    }
  }
}

namespace {

// What a press or release of the pointer at `at` lands on, for the script's reader.
std::string Under(const EventSystem& events, Vec2 at) {
  if (std::optional<DropdownList> list = events.ExpandedList(); list && list->hovered >= 0)
    return fmt::format("  # {} option {}", Recorder::PathOf(list->dropdown->GetGameObject()),
                       list->hovered);
  const std::vector<UiElement> hits = events.RaycastAll(at);
  if (hits.empty()) return "  # the world";
  const Selectable* control = EventSystem::HandlerOf(hits.front());
  return "  # " + Recorder::PathOf(control ? control->GetGameObject() : *hits.front().object);
}

}  // namespace

void Recorder::Pointer(Run& run, Frame& f) {
  const Input& input = run.Get<Input>();
  const Vec2 at = input.MousePosition();
  bool moved = at != pointer_;
  pointer_ = at;
  std::vector<Line> buttons;
  for (int b = 0; b < 3; ++b) {
    bool& held = buttons_[static_cast<size_t>(b)];
    const std::string which = b == 0 ? "" : fmt::format(" {}", b);
    for (bool press : Edges(held, input.GetMouseButtonDown(b), input.GetMouseButtonUp(b),
                            input.GetMouseButton(b))) {
      // A press moves the pointer where it is.
      buttons.push_back({(press ? fmt::format("pointer down {:.9g} {:.9g}{}", at.x, at.y, which)
                                : "pointer up" + which) +
                         Under(run.Get<EventSystem>(), at)});
      moved = moved && !press;
      held = press;
    }
  }
  if (moved) f.lines.push_back({fmt::format("pointer move {:.9g} {:.9g}", at.x, at.y)});
  for (Line& l : buttons) f.lines.push_back(std::move(l));
  if (const float scroll = input.MouseScrollDelta(); scroll != 0.0f)
    f.lines.push_back({fmt::format("scroll {:.9g}", scroll)});
}

void Recorder::Fingers(const Input& input, Frame& f) {
  std::vector<Finger> still;
  for (int i = 0; i < input.TouchCount(); ++i) {
    const Touch t = input.GetTouch(i);
    auto known = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const Finger& g) { return g.id == t.fingerId; });
    Finger g{t.fingerId, 0, t.position};
    if (known == fingers_.end()) {
      g.scriptId = nextFinger_++;
      // Where it came down: this frame's moves are in its delta.
      const Vec2 down = t.position - t.deltaPosition;
      f.lines.push_back({fmt::format("touch down {} {:.9g} {:.9g}", g.scriptId, down.x, down.y)});
      if (t.position != down)
        f.lines.push_back(
            {fmt::format("touch move {} {:.9g} {:.9g}", g.scriptId, t.position.x, t.position.y)});
    } else {
      g.scriptId = known->scriptId;
      if (t.position != known->at)
        f.lines.push_back(
            {fmt::format("touch move {} {:.9g} {:.9g}", g.scriptId, t.position.x, t.position.y)});
    }
    if (t.phase == TouchPhase::Ended)
      f.lines.push_back({fmt::format("touch up {}", g.scriptId)});
    else
      still.push_back(g);
  }
  fingers_ = std::move(still);
}

namespace {
constexpr std::array<const char*, 2> kAxes = {"Horizontal", "Vertical"};
}

void Recorder::Joysticks(Run& run, Frame& f) {
  // What changed since the last frame ended was the player's (the window moved it).
  for (Joystick* j : run.GetWorld().FindObjectsOfType<Joystick>(true)) {
    std::array<float, 2> was{};
    for (const StickAxes& s : sticks_)
      if (s.stick.Get() == j) was = s.axes;
    std::string path;
    for (size_t a = 0; a < kAxes.size(); ++a) {
      const float v = j->GetAxis(kAxes[a]);
      if (v == was[a]) continue;
      if (path.empty()) path = PathOf(j->GetGameObject());
      f.lines.push_back({fmt::format("hold {} {} {:.9g}", Word(path), kAxes[a], v)});
    }
    if (!path.empty() && run.GetWorld().FindPath(path) != &j->GetGameObject() &&
        notedPaths_.insert(path).second)
      f.notes.push_back(fmt::format("{} names another object first; its holds replay there", path));
  }
}

void Recorder::BeginFrame(Run& run) {
  Frame f;
  f.frame = lastFrame_ = run.GetTime().frameCount;
  run.Get<Input>().Poll(f.frame);
  if (const Screen& s = run.Get<Screen>();
      !screen_ || s.width != screen_->width || s.height != screen_->height) {
    f.lines.push_back({fmt::format("screen {} {}", s.width, s.height)});
    screen_ = s;
  }
  Joysticks(run, f);
  Keys(run.Get<Input>(), f);
  // Fingers first: the first one also moves the pointer, which the pointer's lines then say
  // where it ends.
  Fingers(run.Get<Input>(), f);
  Pointer(run, f);
  // `click` plays its frame: a second control clicked in one frame waits for the next.
  if (!pendingClicks_.empty()) {
    f.click = pendingClicks_.front();
    pendingClicks_.erase(pendingClicks_.begin());
    for (const std::string& later : pendingClicks_)
      f.notes.push_back(
          fmt::format("{} was clicked in this frame too; it replays a frame later", later));
  }
  if (!f.lines.empty() || f.click || !f.notes.empty()) frames_.push_back(std::move(f));
}

void Recorder::EndFrame(Run& run) {
  sticks_.clear();
  for (Joystick* j : run.GetWorld().FindObjectsOfType<Joystick>(true))
    sticks_.push_back({Ref<Joystick>(j), {j->GetAxis(kAxes[0]), j->GetAxis(kAxes[1])}});
}

std::string Recorder::Script() const {
  std::string out = fmt::format(
      "# Recorded in the window by groundwork --record: seed {}, every frame {:.6g} s, {} frames.\n"
      "# Replay: groundwork --headless --script FILE (the seed above is taken from this line).\n",
      seed_, frameSeconds_, lastFrame_);
  int played = 0;  // frames said so far
  int unsaid = 0;  // frames to play before the next line
  auto line = [&](std::string_view text) {
    for (; unsaid > 0; unsaid -= MaxScriptFrames)
      out += fmt::format("frames {}\n", std::min(unsaid, MaxScriptFrames));
    unsaid = 0;
    (out += text) += "\n";
  };
  auto upTo = [&](int frame) {  // plays frames until `frame` is the next one
    unsaid += std::max(frame - 1 - played, 0);
    played = std::max(played, frame - 1);
  };
  // A key down for exactly one frame is said as `key`: down in the next frame, up in the
  // one after. Its release in the frame after is then said already.
  std::vector<std::vector<bool>> said(frames_.size());
  for (size_t i = 0; i < frames_.size(); ++i) said[i].assign(frames_[i].lines.size(), false);
  for (size_t i = 0; i < frames_.size(); ++i) {
    const Frame& f = frames_[i];
    upTo(f.frame);
    for (const std::string& note : f.notes) line(fmt::format("# frame {}: {}", f.frame, note));
    for (size_t l = 0; l < f.lines.size(); ++l) {
      if (said[i][l]) continue;
      const Line& x = f.lines[l];
      bool tap = false;
      if (x.key != Key::None && x.press && i + 1 < frames_.size() &&
          frames_[i + 1].frame == f.frame + 1) {
        auto about = [&](const Line& y) { return y.key == x.key; };
        // Alone in its frame: `key` goes down after whatever else of that key is queued.
        const bool alone = std::count_if(f.lines.begin(), f.lines.end(), about) == 1;
        const auto& next = frames_[i + 1].lines;
        auto first = std::find_if(next.begin(), next.end(), about);
        if (alone && first != next.end() && !first->press) {
          said[i + 1][static_cast<size_t>(first - next.begin())] = true;
          tap = true;
        }
      }
      line(tap ? fmt::format("key {}", Word(KeyName(x.key))) : x.text);
    }
    if (f.click) {
      line("click " + Word(*f.click));
      played = f.frame;
    }
  }
  upTo(lastFrame_ + 1);
  line("# end of the session");
  return out;
}

bool Recorder::Save(const std::filesystem::path& file, std::string& error) const {
  std::ofstream out(file, std::ios::trunc);
  if (out) out << Script();
  if (!out) {
    error = fmt::format("{}: cannot write the recording", file.string());
    return false;
  }
  return true;
}

}  // namespace gw
