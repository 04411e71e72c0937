#pragma once
// `--record FILE`: what the player does in the window, written as a script of the runner's
// language (docs/script-language.md) that replays the run headless, frame for frame.
//
// A recorded session plays frames of exactly 1/60 s of game time (PacedClock keeps them at
// the wall clock's pace), so the replay's virtual clock meets every frame the session had.
// The script's first line names the seed. Each frame the recorder reads what reached the
// game from outside it, once the window has fed the frame: the screen's size, the input
// layer's state (keys, typed text, the pointer and its buttons, the scroll wheel, fingers on a
// touch screen), the joysticks' axes (dragged by the pointer, worked by keys and controllers) and
// the controls a controller's buttons clicked. It writes the changes as lines that play no frame
// (`screen`, `press`, `release`, `pointer ...`, `scroll`, `touch ...`, `hold`) before the frame
// they land in, `type` for the text typed and `click` for a controller's click (each plays the
// frame) and `frames` for the frames between; a key down for exactly one frame is written `key`.
// Replayed headless, every frame starts from the same input as in the window, so the run is the
// same.
//
// Keys that work a shown joystick are the joystick's, not the game's (the window's driving
// axes do not read them then): the script has the joystick's axes instead, and the key only
// while it works none.
//
// Left as `# frame N:` notes, for what the script cannot say: a joystick whose path names
// another object first, and a second control clicked by a controller in one frame (it
// replays a frame later).

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Run.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace gw {

class Joystick;

// Frames of a fixed length that keep to the wall clock: a frame that comes early waits; one
// that comes late does not hurry the next ones.
class PacedClock final : public Clock {
 public:
  explicit PacedClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
  double NextFrame() override;
  // Told how long each frame waited for the wall clock (not the frame's cost: FrameStats).
  void OnWait(std::function<void(std::chrono::steady_clock::duration)> listener) {
    waited_ = std::move(listener);
  }

 private:
  double frame_;
  std::function<void(std::chrono::steady_clock::duration)> waited_;
  bool started_ = false;
  std::chrono::steady_clock::time_point due_;
};

// The seed a recorded script names on its first line ("# Recorded ... seed N ...").
std::optional<uint64_t> RecordedSeed(std::string_view script);

// Added to the run after the window, so it reads each frame's input once it has landed.
class Recorder final : public System {
 public:
  Recorder(uint64_t seed, double frameSeconds = 1.0 / 60.0);

  // A control clicked this frame other than by the pointer (a controller button).
  void Clicked(GameObject& target);
  // Keys that work a joystick now are left out (their joystick's axes are recorded).
  void SkipKeys(std::function<bool(Key)> worksJoystick) { skipKey_ = std::move(worksJoystick); }

  // What reached the game as the frame starts; the joysticks as the frame ends, to tell what
  // the next frame's input changed from what the game did with them.
  void BeginFrame(Run& run) override;
  void EndFrame(Run& run) override;

  // The script of the frames so far.
  std::string Script() const;
  bool Save(const std::filesystem::path& file, std::string& error) const;

  // Writes the script to `file` as the session goes: each frame once the next is known, quiet
  // stretches every second, each write flushed, so that a session ended by a crash, a full
  // disk or a closed terminal keeps what was recorded up to then. False (with the reason) when
  // the file cannot be written (a missing folder, a directory, a read-only place).
  bool Open(const std::filesystem::path& file, std::string& error);
  // Called once with what went wrong when a write fails during the session (the window shows
  // it); the log has it too. The recording stops there, the file keeps what was written.
  void OnWriteError(std::function<void(const std::string&)> listener) {
    onWriteError_ = std::move(listener);
  }
  // Writes the rest and the end of the session, and closes the file.
  bool Finish(std::string& error);
  ~Recorder() override;

  // The script path of an object: its names from the scene's root.
  static std::string PathOf(const GameObject& object);

 private:
  struct Line {
    std::string text;
    Key key = Key::None;  // a `press` or `release` line's key
    bool press = false;
  };
  struct Frame {
    int frame = 0;
    std::vector<Line> lines;  // playing no frame, in order
    std::optional<std::string> click;
    std::optional<std::string> typed;  // the text typed, said as `type` (it plays the frame)
    std::vector<std::string> notes;
  };
  struct StickAxes {
    Ref<Joystick> stick;
    std::array<float, 2> axes{};
  };
  // The presses and releases (true, false) that give an edge of the input layer in the
  // replay what it had in the window: `was` held before, `down` / `up` edges this frame,
  // `now` held after.
  static std::vector<bool> Edges(bool was, bool down, bool up, bool now);
  void Keys(const Input& input, Frame& f);
  void Fingers(const Input& input, Frame& f);
  void Pointer(Run& run, Frame& f);
  void Joysticks(Run& run, Frame& f);

  // Turns frames into script text: the lines, and the frames played between them.
  struct Emitter {
    std::string out;
    int played = 0;              // frames said so far
    int unsaid = 0;              // frames to play before the next line
    std::vector<bool> saidNext;  // lines of the next frame said already
    void Line(std::string_view text);
    void SayFrames();
    void UpTo(int frame);  // plays frames until `frame` is the next one
  };
  std::string Header() const;
  void EmitFrame(Emitter& e, size_t i) const;
  void EmitEnd(Emitter& e) const;
  void Stream();
  bool WriteOut();

  uint64_t seed_;
  double frameSeconds_;
  std::FILE* out_ = nullptr;
  std::filesystem::path file_;
  Emitter stream_;
  size_t streamed_ = 0;  // frames_ written so far
  size_t written_ = 0;   // bytes of the file written whole
  bool failed_ = false;
  std::function<void(const std::string&)> onWriteError_;
  int lastFrame_ = 0;
  std::vector<Frame> frames_;  // frames where something happened, in order
  std::vector<std::string> pendingClicks_;
  std::function<bool(Key)> skipKey_;
  // What the replay holds as the next frame starts.
  std::optional<Screen> screen_;
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
  std::array<bool, 3> buttons_{};
  Vec2 pointer_{0, 0};
  std::vector<StickAxes> sticks_;  // as the last frame ended
  struct Finger {
    int id = 0;        // the window's
    int scriptId = 0;  // the script's: 0, 1, ... in the order they came
    Vec2 at{0, 0};
  };
  std::vector<Finger> fingers_;  // on the screen
  int nextFinger_ = 0;
  std::set<std::string> notedPaths_;
};

}  // namespace gw
