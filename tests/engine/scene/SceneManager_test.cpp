// Background loads parse their file a bounded slice of text per frame: the same frames on
// every machine, errors found late in the file still reported with their place, and a load
// replaced while it parses leaves nothing behind.

#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/World.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

class BackgroundLoad : public testing::Test {
 protected:
  void SetUp() override {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = fs::temp_directory_path() / ("gw-load-" + std::to_string(::getpid()) + "-" + name);
    fs::create_directories(dir_ / "scenes");
    Write("catalog.yaml", "first: A\nscenes:\n  A: a.yaml\n  Big: big.yaml\n  Bad: bad.yaml\n");
    Write("a.yaml", "objects:\n  - name: Old\n");
    big_ = "objects:\n";
    for (int i = 0; i < 400; ++i)
      big_ += "  - name: Row" + std::to_string(i) + "\n    position: [" + std::to_string(i) +
              ", 0, 1.5]\n    children:\n      - {name: Patch, scale: [2, 2, 2]}\n";
    Write("big.yaml", big_);
    // The same, broken near its end.
    Write("bad.yaml", big_ + "  - name: [unclosed\n");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(dir_ / "scenes" / file) << text;
  }
  // Frames until the file is parsed (progress reaches the build's 0.1), then until the load
  // is done; and whether the progress moved while the text was parsed.
  struct Frames {
    int parse = 0, total = 0;
    bool parseMoved = false;
  };
  static Frames Load(gw::Run& run, const std::string& scene) {
    SceneManager& sm = run.Get<SceneManager>();
    auto op = sm.LoadSceneAsync(scene);
    Frames f;
    while (op && !op->IsDone() && f.total < 10000) {
      run.Frame();
      ++f.total;
      if (op->Progress() < 0.1f && !op->IsDone()) f.parse = f.total;
      f.parseMoved = f.parseMoved || (op->Progress() > 0.0f && op->Progress() < 0.1f);
    }
    return f;
  }

  fs::path dir_;
  std::string big_;
};

TEST_F(BackgroundLoad, ParsesASliceOfTextPerFrameTheSameOnEveryRun) {
  std::vector<Frames> runs;
  for (int i = 0; i < 2; ++i) {
    gw::Run run;
    SceneManager& sm = run.Get<SceneManager>();
    sm.SetParseBytesPerFrame(1024);
    ASSERT_TRUE(sm.Open(dir_));
    ASSERT_TRUE(sm.LoadSceneNow("A"));
    runs.push_back(Load(run, "Big"));
    EXPECT_EQ(sm.ActiveSceneName(), "Big");
    GameObject* last = run.GetWorld().FindPath("Row399/Patch");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetTransform().Position(), (Vec3{399, 0, 1.5f}));
    EXPECT_EQ(run.GetWorld().Find("Old"), nullptr);
  }
  const int slices = static_cast<int>((big_.size() + 1023) / 1024);
  EXPECT_GE(runs[0].parse, slices) << "no more than a slice of text a frame";
  EXPECT_LE(runs[0].parse, slices + 2);
  EXPECT_TRUE(runs[0].parseMoved) << "the progress moves while the text is parsed";
  EXPECT_EQ(runs[0].parse, runs[1].parse);
  EXPECT_EQ(runs[0].total, runs[1].total);
}

TEST_F(BackgroundLoad, AnErrorLateInTheFileIsReportedAndTheOpenSceneStays) {
  gw::Run run;
  SceneManager& sm = run.Get<SceneManager>();
  sm.SetParseBytesPerFrame(1024);
  ASSERT_TRUE(sm.Open(dir_));
  ASSERT_TRUE(sm.LoadSceneNow("A"));
  auto op = sm.LoadSceneAsync("Bad");
  for (int i = 0; i < 500 && !op->IsDone(); ++i) run.Frame();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  EXPECT_EQ(sm.ActiveSceneName(), "A");
  EXPECT_NE(run.GetWorld().Find("Old"), nullptr);
  ASSERT_FALSE(sm.LastErrors().empty());
  const std::string error = sm.LastErrors().front().ToString();
  EXPECT_NE(error.find("bad.yaml:16"), std::string::npos) << error;
  // Where and what, as a blocking load of the same file says it.
  EXPECT_FALSE(sm.LoadSceneNow("Bad"));
  ASSERT_FALSE(sm.LastErrors().empty());
  EXPECT_EQ(sm.LastErrors().front().ToString(), error);
}

TEST_F(BackgroundLoad, AReplacedLoadStopsParsingAndLeavesNothing) {
  gw::Run run;
  SceneManager& sm = run.Get<SceneManager>();
  sm.SetParseBytesPerFrame(1024);
  ASSERT_TRUE(sm.Open(dir_));
  ASSERT_TRUE(sm.LoadSceneNow("A"));
  // Replaced by another background load, then by a blocking load, mid-parse each time.
  auto first = sm.LoadSceneAsync("Big");
  run.Frames(3);
  auto second = sm.LoadSceneAsync("Big");
  EXPECT_TRUE(first->Failed());
  run.Frames(3);
  ASSERT_TRUE(sm.LoadScene("A"));
  run.Frame();
  EXPECT_TRUE(second->Failed());
  EXPECT_EQ(sm.ActiveSceneName(), "A");
  EXPECT_EQ(run.GetWorld().FindPath("Row0"), nullptr);
  // A run that ends while a parse is under way ends it too.
  sm.LoadSceneAsync("Big");
  run.Frames(2);
}

// The templates a scene uses are parsed in slices before it is built, nested ones too; one
// that does not parse fails the load as a blocking load says.
TEST_F(BackgroundLoad, TemplatesAreParsedASliceAFrameBeforeTheBuild) {
  Write("catalog.yaml",
        "first: A\nscenes:\n  A: a.yaml\n  Field: field.yaml\n  Broken: broken.yaml\n"
        "templates:\n  Rock: rock.yaml\n  Pebble: pebble.yaml\n  Bad: badt.yaml\n");
  const std::string padding = "# " + std::string(2000, 'x') + "\n";
  Write("rock.yaml", padding + "root:\n  name: Rock\n  children:\n    - template: Pebble\n");
  Write("pebble.yaml", padding + "root:\n  name: Pebble\n");
  Write("badt.yaml", "root:\n  name: [unclosed\n");
  Write("field.yaml", "objects:\n  - template: Rock\n  - template: Rock\n");
  Write("broken.yaml", "objects:\n  - template: Bad\n");
  gw::Run run;
  SceneManager& sm = run.Get<SceneManager>();
  sm.SetParseBytesPerFrame(256);
  ASSERT_TRUE(sm.Open(dir_));
  ASSERT_TRUE(sm.LoadSceneNow("A"));
  const Frames f = Load(run, "Field");
  ASSERT_EQ(sm.ActiveSceneName(), "Field");
  EXPECT_GE(f.parse, static_cast<int>(2 * padding.size() / 256)) << "both templates, in slices";
  EXPECT_NE(run.GetWorld().FindPath("Rock/Pebble"), nullptr);

  auto op = sm.LoadSceneAsync("Broken");
  for (int i = 0; i < 100 && !op->IsDone(); ++i) run.Frame();
  EXPECT_TRUE(op->Failed());
  EXPECT_EQ(sm.ActiveSceneName(), "Field");
  ASSERT_FALSE(sm.LastErrors().empty());
  const std::string error = sm.LastErrors().front().ToString();
  EXPECT_NE(error.find("badt.yaml"), std::string::npos) << error;
  EXPECT_FALSE(sm.LoadSceneNow("Broken"));
  ASSERT_FALSE(sm.LastErrors().empty());
  EXPECT_EQ(sm.LastErrors().front().ToString(), error);
}

// Without the worker each file is parsed whole in one frame (the benchmark's comparison): the
// same scene, nested templates and errors as the sliced parse.
TEST_F(BackgroundLoad, WholeFilesOnTheMainThreadOpenTheSameSceneAndErrors) {
  Write("catalog.yaml",
        "first: A\nscenes:\n  A: a.yaml\n  Big: big.yaml\n  Bad: bad.yaml\n  Field: field.yaml\n"
        "templates:\n  Rock: rock.yaml\n  Pebble: pebble.yaml\n");
  Write("rock.yaml", "root:\n  name: Rock\n  children:\n    - template: Pebble\n");
  Write("pebble.yaml", "root:\n  name: Pebble\n");
  Write("field.yaml", "objects:\n  - template: Rock\n");
  gw::Run run;
  SceneManager& sm = run.Get<SceneManager>();
  sm.SetParseBytesPerFrame(1024);
  sm.SetParseOnWorker(false);
  ASSERT_TRUE(sm.Open(dir_));
  ASSERT_TRUE(sm.LoadSceneNow("A"));
  const Frames big = Load(run, "Big");
  ASSERT_EQ(sm.ActiveSceneName(), "Big");
  EXPECT_LE(big.parse, 2) << "read in one frame, parsed whole in the next";
  GameObject* last = run.GetWorld().FindPath("Row399/Patch");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetTransform().Position(), (Vec3{399, 0, 1.5f}));

  Load(run, "Field");
  ASSERT_EQ(sm.ActiveSceneName(), "Field");
  EXPECT_NE(run.GetWorld().FindPath("Rock/Pebble"), nullptr);

  auto op = sm.LoadSceneAsync("Bad");
  for (int i = 0; i < 100 && !op->IsDone(); ++i) run.Frame();
  EXPECT_TRUE(op->Failed());
  EXPECT_EQ(sm.ActiveSceneName(), "Field");
  ASSERT_FALSE(sm.LastErrors().empty());
  const std::string error = sm.LastErrors().front().ToString();
  EXPECT_FALSE(sm.LoadSceneNow("Bad"));
  ASSERT_FALSE(sm.LastErrors().empty());
  EXPECT_EQ(sm.LastErrors().front().ToString(), error);
}

}  // namespace
}  // namespace gw
