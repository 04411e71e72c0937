/*
 * Times frames from one BeginFrame to the next and sums them up per scene and over a short recent
 * span. Each BeginFrame after the first closes the previous frame, files its cost in both lists,
 * and only then logs a scene that SceneChanging marked as left. The destructor logs the scene
 * still open.
 */
#include "frontend/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace gw {

namespace {

using namespace std::chrono;

constexpr auto kRecentSpan = seconds(1);
constexpr auto kCostSpan = milliseconds(500);

}  // namespace

FrameSummary Summarize(std::vector<double> ms) {
  FrameSummary s;
  s.frames = ms.size();
  if (ms.empty()) return s;
  const size_t mid = ms.size() / 2;
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(mid), ms.end());
  s.medianMs = ms[mid];
  // nth_element leaves the smaller values before mid, so their maximum is the other middle one: 4,
  // 1, 3, 2 gives 3, then 2, hence 2.5.
  if (ms.size() % 2 == 0)
    s.medianMs =
        0.5 * (s.medianMs + *std::max_element(ms.begin(), ms.begin() + static_cast<long>(mid)));
  s.slowestMs = *std::max_element(ms.begin(), ms.end());
  return s;
}

std::string FrameLogLine(const std::string& scene, const std::string& file,
                         const FrameSummary& summary) {
  return fmt::format("Frames of \"{}\"{}: {}, median {:.3f} ms, slowest {:.3f} ms", scene,
                     file.empty() ? "" : " (" + file + ")", summary.frames, summary.medianMs,
                     summary.slowestMs);
}

FrameStats::~FrameStats() { LogScene(); }

void FrameStats::LogScene() {
  if (scene_.empty() || sceneFrames_.empty()) return;
  Log::Info("{}", FrameLogLine(scene_, file_, Summarize(sceneFrames_)));
}

double FrameStats::RecentFrameMs() const {
  if (recent_.empty()) return 0;
  // Counted back from the newest frame's end rather than from now, so at least that frame is in
  // the mean.
  const Clock::time_point from = recent_.back().end - kCostSpan;
  double sum = 0;
  int n = 0;
  for (auto it = recent_.rbegin(); it != recent_.rend() && it->end >= from; ++it, ++n)
    sum += it->ms;
  return n ? sum / n : 0;
}

double FrameStats::FramesPerSecond() const {
  if (recent_.size() < 2) return 0;
  const double span = duration<double>(recent_.back().end - recent_.front().end).count();
  // N end times enclose N - 1 frames: 61 ends spread over one second make 60.
  return span > 0 ? static_cast<double>(recent_.size() - 1) / span : 0;
}

void FrameStats::BeginFrame(Run& run) {
  const Clock::time_point now = Clock::now();
  if (started_) {
    const double ms =
        std::max(duration<double, std::milli>(now - frameStart_ - waited_).count(), 0.0);
    sceneFrames_.push_back(ms);
    // At least two entries stay, however old, so FramesPerSecond still has a span after a frame
    // longer than a second.
    recent_.push_back({now, ms});
    while (recent_.size() > 2 && recent_.front().end < now - kRecentSpan) recent_.pop_front();
  }
  started_ = true;
  frameStart_ = now;
  waited_ = {};
  if (sceneLeft_) {
    LogScene();
    sceneFrames_.clear();
    scene_.clear();
    sceneLeft_ = false;
  }
  if (scene_.empty())
    if (SceneManager* scenes = run.Find<SceneManager>();
        scenes && !scenes->ActiveSceneName().empty()) {
      scene_ = scenes->ActiveSceneName();
      file_ = scenes->FileFor(scene_);
    }
}

void FrameStats::SceneChanging(Run&) {
  if (!scene_.empty()) sceneLeft_ = true;
}

}  // namespace gw
