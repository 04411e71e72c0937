#pragma once
// What a frame costs, for the player (the window's corner overlay) and for a profile (a log
// line for each scene when it is left, headless as in the window):
//
//   Frames of "Gameplay" (GameplayConstruction.yaml): 1812, median 1.421 ms, slowest 6.804 ms
//
// A frame's time is the wall time from its start to the next frame's start, less the time the
// window held it back on purpose to keep to the frame rate (Waited): the work of the frame,
// showing it included. The frame that opens the next scene counts for the scene it was
// opened from. A run's last scene is logged when the run ends.

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Run.h"

namespace gw {

struct FrameSummary {
  size_t frames = 0;
  double medianMs = 0, slowestMs = 0;
};
// The median (of an even count, the mean of the middle two) and the largest of `ms`.
FrameSummary Summarize(std::vector<double> ms);

// The log line of a scene left (scene name, its file, its frames).
std::string FrameLogLine(const std::string& scene, const std::string& file,
                         const FrameSummary& summary);

class FrameStats final : public System {
 public:
  ~FrameStats() override;

  // The window waited this long before showing a frame (the frame-rate cap): not the frame's
  // cost.
  void Waited(std::chrono::steady_clock::duration wait) { waited_ += wait; }

  // The last frames' cost (the mean over about the last half second, ms) and the frames shown
  // in the last second of wall time, waits included: what the overlay shows.
  double RecentFrameMs() const;
  double FramesPerSecond() const;
  // The open scene's frames so far, in ms.
  const std::vector<double>& SceneFrames() const { return sceneFrames_; }

  void BeginFrame(Run& run) override;
  void SceneChanging(Run& run) override;

 private:
  using Clock = std::chrono::steady_clock;
  void LogScene();

  Clock::time_point frameStart_{};
  bool started_ = false;
  Clock::duration waited_{};
  std::string scene_, file_;  // the scene the frames are counted for
  bool sceneLeft_ = false;    // it is left: logged once its last frame is counted
  std::vector<double> sceneFrames_;
  struct Recent {
    Clock::time_point end;
    double ms;
  };
  std::deque<Recent> recent_;  // the last second's frames
};

}  // namespace gw
