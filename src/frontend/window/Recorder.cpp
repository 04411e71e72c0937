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

void Recorder::BeginFrame(Run& run) {
  current_ = Frame{};
  Frame& f = current_;
  f.frame = lastFrame_ = run.GetTime().frameCount;
  // The joysticks' axes: the script holds one at a time.
  std::vector<Held> held;
  for (Joystick* j : run.GetWorld().FindObjectsOfType<Joystick>()) {
    if (!j->IsActiveAndEnabled()) continue;
    for (const char* axis : {"Horizontal", "Vertical"})
      if (const float v = j->GetAxis(axis); v != 0.0f)
        held.push_back({PathOf(j->GetGameObject()), axis, v});
  }
  if (!held.empty()) {
    auto larger = std::max_element(held.begin(), held.end(), [](const Held& a, const Held& b) {
      return std::abs(a.value) < std::abs(b.value);
    });
    f.held = *larger;
  }
  const bool several = held.size() > 1;
  if (several && !severalHeld_)
    f.notes.push_back(fmt::format("{} joystick axes held at once; the script holds {} {} only",
                                  held.size(), f.held->stick, f.held->axis));
  if (several && !severalHeld_ && !warnedSeveral_) {
    Log::Warning("Recording: joystick axes held at once replay one at a time");
    warnedSeveral_ = true;
  }
  severalHeld_ = several;
}

void Recorder::Draw(Run& run) {
  Frame& f = current_;
  run.Get<Input>().Poll(f.frame);
  for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k)
    if (Input::GetKeyDown(static_cast<Key>(k)) && !(skipKey_ && skipKey_(static_cast<Key>(k))))
      f.keys.push_back(Word(KeyName(static_cast<Key>(k))));

  // The pointer clicks a control when it comes up over the one it went down on.
  // A press and release within one frame (a quick tap) presses the control under it.
  EventSystem& events = run.Get<EventSystem>();
  Selectable* over = events.Hovered();
  Selectable* down = pressed_.Get();
  if (Input::GetMouseButtonDown(0)) down = over && over->IsInteractable() ? over : nullptr;
  if (Input::GetMouseButtonUp(0))
    if (Selectable* s = down; s && s == over) {
      if (dynamic_cast<Button*>(s) || dynamic_cast<Toggle*>(s))
        f.clicks.push_back(PathOf(s->GetGameObject()));
      else
        f.notes.push_back(
            fmt::format("{} was used by the pointer; not replayed", PathOf(s->GetGameObject())));
    }
  pressed_ = Ref<Selectable>(events.Pressed());
  if (Selectable* s = pressed_.Get();
      s && Input::GetMouseButtonDown(0) && !dynamic_cast<Button*>(s) && !dynamic_cast<Toggle*>(s))
    f.notes.push_back(fmt::format("{} was dragged; not replayed", PathOf(s->GetGameObject())));
  for (std::string& c : pendingClicks_) f.clicks.push_back(std::move(c));
  pendingClicks_.clear();

  const std::optional<Held> now = f.held;
  if (!f.keys.empty() || !f.clicks.empty() || !f.notes.empty() || f.held != lastHeld_)
    frames_.push_back(std::move(f));
  lastHeld_ = now;
  current_ = Frame{};
}

std::string Recorder::Script() const {
  std::string out = fmt::format(
      "# Recorded in the window by groundwork --record: seed {}, every frame {:.6g} s, {} frames.\n"
      "# Replay: groundwork --headless --script FILE (the seed above is taken from this line).\n",
      seed_, frameSeconds_, lastFrame_);
  int played = 0;
  struct Segment {
    Held held;
    int start;
  };
  std::optional<Segment> segment;
  auto line = [&](std::string text) { out += text + "\n"; };
  auto upTo = [&](int frame) {  // plays frames until `frame` is the next one
    while (played < frame - 1) {
      const int n = std::min(frame - 1 - played, MaxScriptFrames);
      line(fmt::format("frames {}", n));
      played += n;
    }
  };
  // The longest hold one line may say: the runner takes at most MaxScriptSeconds.
  const int longestHold = static_cast<int>(MaxScriptSeconds / frameSeconds_) - 1;
  auto close = [&](int end) {  // holds the segment's axis up to frame `end`, exclusive
    if (!segment) return;
    // Lines of one hold follow each other with no frame between: the joystick never rests.
    for (int n = end - segment->start; n > 0; n -= longestHold) {
      // Half a frame short of its frames: the runner plays whole frames until the time is up.
      line(fmt::format("axis {} {} {:.9g} for {:.4f}", Word(segment->held.stick),
                       segment->held.axis, segment->held.value,
                       (std::min(n, longestHold) - 0.5) * frameSeconds_));
    }
    played = std::max(played, end - 1);
    segment.reset();
  };
  for (const Frame& f : frames_) {
    const bool events = !f.keys.empty() || !f.clicks.empty();
    if (segment && (!f.held || !(segment->held == *f.held) || events)) close(f.frame);
    for (const std::string& note : f.notes) line(fmt::format("# frame {}: {}", f.frame, note));
    if (events) {
      upTo(f.frame);
      for (const std::string& k : f.keys) line("key " + k);
      for (const std::string& c : f.clicks) {
        if (f.held)
          line(fmt::format("# frame {}: the joystick rests for this click's frame", f.frame));
        line("click " + Word(c));
        ++played;
      }
      if (f.held) segment = Segment{*f.held, played + 1};
    } else if (f.held && !segment) {
      upTo(f.frame);
      segment = Segment{*f.held, f.frame};
    }
  }
  close(lastFrame_ + 1);
  upTo(lastFrame_ + 1);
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
