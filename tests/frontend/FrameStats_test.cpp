// What a frame costs: the figures of a scene's frames, the log line each scene leaves when it
// is left (headless, in a real level), and the window's wait for the frame rate kept out.

#include "frontend/FrameStats.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/GameFixture.h"

namespace gw {
namespace {

TEST(FrameStats, MedianAndSlowestOfAScenesFrames) {
  struct Case {
    std::vector<double> ms;
    double median, slowest;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{4}, 4, 4},
      {{3, 9, 1}, 3, 9},
      {{5, 1, 8, 2}, 3.5, 8},  // an even count: the middle two's mean
      {{2, 2, 2, 40, 2}, 2, 40},
  };
  for (const Case& c : cases) {
    const FrameSummary s = Summarize(c.ms);
    EXPECT_EQ(s.frames, c.ms.size());
    EXPECT_DOUBLE_EQ(s.medianMs, c.median) << c.ms.size();
    EXPECT_DOUBLE_EQ(s.slowestMs, c.slowest) << c.ms.size();
  }
  EXPECT_EQ(FrameLogLine("Gameplay", "GameplayConstruction.yaml", {3, 1.5, 12.25}),
            "Frames of \"Gameplay\" (GameplayConstruction.yaml): 3, median 1.500 ms, slowest "
            "12.250 ms");
}

TEST(FrameStats, TheWindowsWaitForTheFrameRateIsNotTheFramesCost) {
  gw::Run run;
  FrameStats& stats = run.Get<FrameStats>();
  auto frame = [&](bool waitCounted) {
    stats.BeginFrame(run);
    const auto begin = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    if (waitCounted) stats.Waited(std::chrono::steady_clock::now() - begin);
  };
  frame(false);
  frame(true);
  stats.BeginFrame(run);
  ASSERT_EQ(stats.SceneFrames().size(), 2u);
  EXPECT_GE(stats.SceneFrames()[0], 30.0) << "work that is not a wait counts";
  EXPECT_LT(stats.SceneFrames()[1], 30.0) << "the wait is left out";
  EXPECT_GT(stats.FramesPerSecond(), 0.0);
  EXPECT_LT(stats.FramesPerSecond(), 40.0) << "the rate counts the waits";
}

bool IsFrameLine(const LogEntry& e, std::string_view scene) {
  return e.text.starts_with("Frames of \"" + std::string(scene) + "\"");
}

class FrameLog : public GameFixture {};

TEST_F(FrameLog, EachSceneLogsItsFramesWhenItIsLeftAndTheLastOneAtTheEnd) {
  Start();
  OpenLevel(Mode::Construction, 0);
  Do("wait 1");
  auto count = [&](std::string_view scene) {
    return std::count_if(Logged().Entries().begin(), Logged().Entries().end(),
                         [&](const LogEntry& e) { return IsFrameLine(e, scene); });
  };
  EXPECT_EQ(count("Splash"), 1);
  EXPECT_EQ(count("MainMenu"), 1);
  EXPECT_EQ(count("Gameplay"), 0) << "the level is still played";

  Do("click Canvas/HUD/PauseButton");
  Do("click Canvas/PauseScreen/Home");
  Do("wait 3");
  Do("expect scene LevelSelection");
  ASSERT_EQ(count("Gameplay"), 1);
  const auto line = std::find_if(Logged().Entries().begin(), Logged().Entries().end(),
                                 [](const LogEntry& e) { return IsFrameLine(e, "Gameplay"); });
  EXPECT_NE(line->text.find("(GameplayConstruction.yaml)"), std::string::npos) << line->text;
  // Its frames: about the second the level played, and at least one of them took some time.
  int frames = 0;
  double median = -1, slowest = -1;
  ASSERT_EQ(std::sscanf(line->text.c_str() + line->text.find("): "),
                        "): %d, median %lf ms, slowest %lf ms", &frames, &median, &slowest),
            3)
      << line->text;
  EXPECT_GE(frames, 60);
  EXPECT_GE(median, 0);
  EXPECT_GT(slowest, 0);
  EXPECT_GE(slowest, median);

  const auto before = count("LevelSelection");
  Stop();
  EXPECT_EQ(count("LevelSelection"), before + 1) << "the scene open at the end is logged too";
}

}  // namespace
}  // namespace gw
