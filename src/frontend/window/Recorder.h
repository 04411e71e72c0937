#pragma once
// `--record FILE`: what the player does in the window, written as a script of the runner's
// language (docs/script-language.md) that replays the run headless, frame for frame.
//
// A recorded session plays frames of exactly 1/60 s of game time (PacedClock keeps them at
// the wall clock's pace), so the replay's virtual clock meets every frame the session had.
// The script's first line names the seed. Each frame the recorder reads what the frame's
// input did: controls clicked (by the pointer, a touch or a controller button), keys that
// went down, and the on-screen joysticks' axes; it writes them as `click`, `key` and
// `axis ... for` lines with `frames` between them.
//
// What the script language cannot say is played approximately and marked in the script
// with a comment: two joystick axes held at once (the larger one is kept), a click while an
// axis is held (the axis rests for the click's frame), keys held longer than a frame (they
// replay as a press and release), sliders, drop-downs, typing and camera drags.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Run.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"

namespace gw {

// Frames of a fixed length that keep to the wall clock: a frame that comes early waits; one
// that comes late does not hurry the next ones.
class PacedClock final : public Clock {
 public:
  explicit PacedClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
  double NextFrame() override;

 private:
  double frame_;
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

  // The joysticks' axes as the frame starts (after the window moved them), then the keys
  // and clicks of the frame once the input layer and the UI have had it.
  void BeginFrame(Run& run) override;
  void Draw(Run& run) override;

  // The script of the frames so far.
  std::string Script() const;
  bool Save(const std::filesystem::path& file, std::string& error) const;

  // The script path of an object: its names from the scene's root.
  static std::string PathOf(const GameObject& object);

 private:
  struct Held {
    std::string stick;  // path of the joystick's object
    std::string axis;
    float value = 0;
    bool operator==(const Held&) const = default;
  };
  struct Frame {
    int frame = 0;
    std::vector<std::string> keys;
    std::vector<std::string> clicks;
    std::optional<Held> held;
    std::vector<std::string> notes;  // what could not be said exactly
  };

  uint64_t seed_;
  double frameSeconds_;
  int lastFrame_ = 0;
  std::vector<Frame> frames_;  // frames where something happened, in order
  Frame current_;
  std::vector<std::string> pendingClicks_;
  std::function<bool(Key)> skipKey_;
  Ref<Selectable> pressed_;  // the control the pointer held down last frame
  std::optional<Held> lastHeld_;
  bool severalHeld_ = false;  // more than one axis was held last frame
  bool warnedSeveral_ = false;
};

}  // namespace gw
