#include "frontend/window/Recorder.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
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
    if (waited_) waited_(std::chrono::steady_clock::now() - now);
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
  // Skips the six characters of " seed ". From "seed 42, every" the loop below reads 42 and stops
  // at the comma.
  size_t i = at + 6;
  if (i >= first.size() || !std::isdigit(static_cast<unsigned char>(first[i]))) return std::nullopt;
  for (; i < first.size() && std::isdigit(static_cast<unsigned char>(first[i])); ++i)
    seed = seed * 10 + static_cast<uint64_t>(first[i] - '0');
  return seed;
}

namespace {

// A word of a script line, quoted when it has spaces.
std::string Word(std::string_view w) {
  // A hash begins a comment in the script, so a name containing one is quoted as well, and an
  // empty name becomes "" to remain a word.
  if (w.find_first_of(" \t#") == std::string_view::npos && !w.empty()) return std::string(w);
  return fmt::format("\"{}\"", w);
}

// A text as one quoted word, its quotes and backslashes escaped as the script reads them.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

Recorder::Recorder(uint64_t seed, double frameSeconds) : seed_(seed), frameSeconds_(frameSeconds) {}

// Walks up the parents, putting each name in front: a Wheel under Car under Root gives
// Root/Car/Wheel.
std::string Recorder::PathOf(const GameObject& object) {
  std::string path = object.Name();
  for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

// The path is taken now rather than at the next BeginFrame, so the queue does not depend on the
// object still existing then.
void Recorder::Clicked(GameObject& target) { pendingClicks_.push_back(PathOf(target)); }

// When both edges fell in one frame, the list starts with the opposite of `was` and ends on `now`.
// A quick tap from up gives press, release; a key that was up and ends down gives press, release,
// press. With no edge but a changed state, one entry brings the replay back in step.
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
// The order here is also the index order of StickAxes::axes, which EndFrame fills.
constexpr std::array<const char*, 2> kAxes = {"Horizontal", "Vertical"};
}

void Recorder::Joysticks(Run& run, Frame& f) {
  // What changed since the last frame ended was the player's (the window moved it).
  for (Joystick* j : run.GetWorld().FindObjectsOfType<Joystick>(true)) {
    // A joystick with no snapshot, such as one created since the last frame ended, is compared
    // with zero, so it writes nothing while at rest.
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
  // `type` plays its frame, as `click` does.
  if (const std::string& typed = run.Get<Input>().InputString(); !typed.empty()) f.typed = typed;
  // Fingers first: the first one also moves the pointer, which the pointer's lines then say
  // where it ends.
  Fingers(run.Get<Input>(), f);
  Pointer(run, f);
  // `click` plays its frame: a second control clicked in one frame waits for the next.
  if (!pendingClicks_.empty() && f.typed)
    f.notes.push_back(
        fmt::format("{} was clicked in this frame too, after the typing; it replays a frame later",
                    pendingClicks_.front()));
  if (!pendingClicks_.empty()) {
    f.click = pendingClicks_.front();
    pendingClicks_.erase(pendingClicks_.begin());
    for (const std::string& later : pendingClicks_)
      f.notes.push_back(
          fmt::format("{} was clicked in this frame too; it replays a frame later", later));
  }
  if (!f.lines.empty() || f.click || f.typed || !f.notes.empty()) frames_.push_back(std::move(f));
  Stream();
}

void Recorder::EndFrame(Run& run) {
  // Rebuilt from scratch, so joysticks that are gone leave no snapshot behind.
  sticks_.clear();
  for (Joystick* j : run.GetWorld().FindObjectsOfType<Joystick>(true))
    sticks_.push_back({Ref<Joystick>(j), {j->GetAxis(kAxes[0]), j->GetAxis(kAxes[1])}});
}

std::string Recorder::Header() const {
  return fmt::format(
      "# Recorded in the window by groundwork --record: seed {}, every frame {:.6g} s.\n"
      "# Replay: groundwork --headless --script FILE (the seed above is taken from this line).\n",
      seed_, frameSeconds_);
}

void Recorder::Emitter::Line(std::string_view text) {
  SayFrames();
  (out += text) += "\n";
}

void Recorder::Emitter::SayFrames() {
  for (; unsaid > 0; unsaid -= MaxScriptFrames)
    out += fmt::format("frames {}\n", std::min(unsaid, MaxScriptFrames));
  unsaid = 0;
}

void Recorder::Emitter::UpTo(int frame) {
  unsaid += std::max(frame - 1 - played, 0);
  played = std::max(played, frame - 1);
}

void Recorder::EmitFrame(Emitter& e, size_t i) const {
  const Frame& f = frames_[i];
  // The lines of this frame already said with the one before (a one-frame key's release).
  std::vector<bool> said = std::move(e.saidNext);
  said.resize(f.lines.size(), false);
  e.saidNext.clear();
  e.UpTo(f.frame);
  for (const std::string& note : f.notes) e.Line(fmt::format("# frame {}: {}", f.frame, note));
  // A key down for exactly one frame is said as `key`: down in the next frame, up in the
  // one after. Its release in the frame after is then said already.
  for (size_t l = 0; l < f.lines.size(); ++l) {
    if (said[l]) continue;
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
        e.saidNext.resize(next.size(), false);
        e.saidNext[static_cast<size_t>(first - next.begin())] = true;
        tap = true;
      }
    }
    e.Line(tap ? fmt::format("key {}", Word(KeyName(x.key))) : x.text);
  }
  if (f.typed) {
    e.Line("type " + Quoted(*f.typed));
    e.played = f.frame;
  }
  if (f.click) {
    e.Line("click " + Word(*f.click));
    e.played = f.frame;
  }
}

void Recorder::EmitEnd(Emitter& e) const {
  e.UpTo(lastFrame_ + 1);
  e.Line(fmt::format("# end of the session: {} frames", lastFrame_));
}

std::string Recorder::Script() const {
  Emitter e;
  e.out = Header();
  for (size_t i = 0; i < frames_.size(); ++i) EmitFrame(e, i);
  EmitEnd(e);
  return e.out;
}

bool Recorder::Save(const std::filesystem::path& file, std::string& error) const {
  std::ofstream out(file, std::ios::trunc);
  if (out) out << Script();
  // One test covers both a file that did not open and a write that failed.
  if (!out) {
    error = fmt::format("{}: cannot write the recording", file.string());
    return false;
  }
  return true;
}

// ---- writing as it goes --------------------------------------------------------------------

Recorder::~Recorder() {
  if (out_) std::fclose(out_);
}

bool Recorder::Open(const std::filesystem::path& file, std::string& error) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) {
    error = fmt::format("{}: cannot write the recording there ({})", file.string(),
                        std::strerror(errno));
    return false;
  }
  out_ = out;
  file_ = file;
  stream_ = Emitter{};
  stream_.out = Header();
  return WriteOut();
}

bool Recorder::WriteOut() {
  if (!out_ || failed_) return false;
  if (stream_.out.empty()) return true;
  errno = 0;
  const bool ok =
      std::fwrite(stream_.out.data(), 1, stream_.out.size(), out_) == stream_.out.size() &&
      std::fflush(out_) == 0;
  const int why = errno;
  if (ok) {
    written_ += stream_.out.size();
    stream_.out.clear();
    return true;
  }
  stream_.out.clear();
  // Closed at once (what the buffer still holds would go out at the close anyway), then cut
  // back to the last whole write: a part of a line would end the script in the middle of one.
  std::fclose(out_);
  out_ = nullptr;
  if (truncate(file_.c_str(), static_cast<off_t>(written_)) != 0)
    Log::Warning("{}: could not cut the recording back to its last whole line", file_.string());
  errno = why;
  failed_ = true;
  const std::string message = fmt::format(
      "The recording {} could not be written ({}); it keeps what was recorded "
      "before frame {}",
      file_.string(), errno ? std::strerror(errno) : "write error", lastFrame_);
  Log::Error("{}", message);
  if (onWriteError_) onWriteError_(message);
  return false;
}

void Recorder::Stream() {
  if (!out_ || failed_) return;
  // A frame is said once the next one is known: a key down for one frame is said with its
  // release in the frame after.
  while (streamed_ < frames_.size() && frames_[streamed_].frame < lastFrame_)
    EmitFrame(stream_, streamed_++);
  // Quiet stretches are said every second, so that a recording cut short replays up to then.
  if (streamed_ == frames_.size() && lastFrame_ - 1 - stream_.played >= 60) {
    stream_.UpTo(lastFrame_);
    stream_.SayFrames();
  }
  WriteOut();
}

bool Recorder::Finish(std::string& error) {
  if (!out_) {
    error = failed_ ? fmt::format(
                          "{}: the recording stopped when a write failed; it keeps what "
                          "was written before",
                          file_.string())
                    : "the recording was never opened";
    return false;
  }
  while (streamed_ < frames_.size()) EmitFrame(stream_, streamed_++);
  EmitEnd(stream_);
  const bool ok = WriteOut();  // a failure has closed the file
  const bool closed = out_ && std::fclose(out_) == 0;
  out_ = nullptr;
  if (ok && closed) return true;
  error = fmt::format("{}: the recording could not be written to its end", file_.string());
  return false;
}

}  // namespace gw
