// The game's pictures read from a folder: PNGs by their stem, anything else left out by name.

#include "engine/ui/Sprites.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Run.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

TEST(Sprites, AFolderGivesEveryPngByItsStemAndLeavesOutWhatIsNoPicture) {
  gw::Run run;
  auto log = std::make_shared<CaptureSink>();
  run.GetLog().AddSink(log);
  const fs::path dir = fs::temp_directory_path() / ("gw-sprites-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder.png");  // a directory, not a file
  fs::copy_file(fs::path(GW_SOURCE_DIR) / "assets/sprites/Logo1.png", dir / "Crane.png");
  std::ofstream(dir / "Broken.png") << "not a picture";
  std::ofstream(dir / "notes.txt") << "not looked at";

  Sprites sprites;
  EXPECT_EQ(sprites.AddDirectory(dir), 1);
  const Sprite* crane = sprites.Find("Crane");
  ASSERT_NE(crane, nullptr);
  EXPECT_EQ(crane->size, Vec2(128, 128));
  EXPECT_EQ(sprites.Find("Broken"), nullptr);
  EXPECT_EQ(sprites.Find("notes"), nullptr);
  EXPECT_TRUE(log->Contains("Broken.png: not a PNG image"));
  EXPECT_TRUE(log->Contains("folder.png"));
  EXPECT_EQ(sprites.AddDirectory(dir / "missing"), 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gw
