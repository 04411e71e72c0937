#pragma once
// Game time: a time scale over an injected clock.

#include <chrono>
#include <memory>

namespace gw {

struct Time {
  // Scales deltaTime, game time, fixed steps, scheduled calls and sequences.
  float timeScale = 1.0f;
  // Scaled seconds of this frame (the fixed step while FixedUpdate runs).
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  // Scaled seconds since the run started.
  double time = 0.0;
  double unscaledTime = 0.0;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0.0;
  // A frame never advances the game by more than this (scaled seconds), which also caps
  // the fixed steps a slow frame may owe.
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  bool inFixedStep = false;
};

// Where frame lengths come from.
class Clock {
 public:
  virtual ~Clock() = default;
  // Unscaled seconds since the previous call (0 on the first call).
  virtual double NextFrame() = 0;
};

class RealClock final : public Clock {
 public:
  double NextFrame() override;

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

// Every frame lasts exactly `frameSeconds`: runs are fully repeatable.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
  double NextFrame() override { return frame_; }
  void SetFrameLength(double seconds) { frame_ = seconds; }
  double FrameLength() const { return frame_; }

 private:
  double frame_;
};

}  // namespace gw
