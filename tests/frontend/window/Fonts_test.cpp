// The HUD font: sizes that read on a small screen, drawn from a bake at least that large.

#include "frontend/window/Fonts.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Log.h"

namespace gw {
namespace {

TEST(HudFonts, TextsReadOnASmallScreenAndComeFromABakeAtLeastTheirSize) {
  EXPECT_FLOAT_EQ(ReadableTextSize(22, 720), 22);
  EXPECT_FLOAT_EQ(ReadableTextSize(22, 1440), 44) << "the canvases scale with the screen";
  EXPECT_FLOAT_EQ(ReadableTextSize(22, 360), HudFonts::kSmallest) << "a phone-sized window";

  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(dejavu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  ImFontAtlas atlas;
  HudFonts fonts;
  ASSERT_TRUE(fonts.Load(atlas, {"/no/such/font.ttf", dejavu})) << "the first font that exists";
  ASSERT_TRUE(atlas.Build());
  for (float pixels : {14.0f, 21.0f, 44.0f, 80.0f})
    EXPECT_GE(fonts.ForSize(pixels)->FontSize, pixels) << pixels;
  EXPECT_EQ(fonts.ForSize(21)->FontSize, 28) << "the nearest bake above, not the largest";
  EXPECT_EQ(fonts.ForSize(200)->FontSize, 80) << "past the largest bake, the largest";
}

// Damaged HUD fonts are found before the UI library sees them (it asserts on what it cannot
// open and reads past the end of a cut file): each is reported by name and the next font on the
// list is taken, or the library's own when none is left.
TEST(HudFonts, ADamagedFontIsReportedAndTheNextOneTaken) {
  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(dejavu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  std::ifstream in(dejavu, std::ios::binary);
  const std::string good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(FontProblem(good), "");
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("gw_fonts_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);

  struct Case {
    const char* name;
    std::string bytes;
    const char* said;
  };
  std::string flipped = good;
  flipped[4] = '\xff';  // a table count far past the file
  flipped[5] = '\xff';
  const Case cases[] = {
      {"empty", "", "is empty"},
      {"garbage", std::string(4096, 'x'), "is not a TrueType or OpenType font"},
      {"cut to its first kilobyte", good.substr(0, 1024), "is cut short"},
      {"cut by one byte", good.substr(0, good.size() - 1), "is cut short"},
      {"cut in half", good.substr(0, good.size() / 2), "is cut short"},
      {"a broken table count", flipped, "is cut short (in its table directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(FontProblem(c.bytes).find(c.said), std::string::npos) << FontProblem(c.bytes);
    const std::filesystem::path file = dir / "DejaVuSans.ttf";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    for (bool fallback : {true, false}) {
      Log log;
      auto cap = std::make_shared<CaptureSink>();
      log.AddSink(cap);
      Log::SetCurrent(&log);
      ImFontAtlas atlas;
      HudFonts fonts;
      std::vector<std::filesystem::path> list{file};
      if (fallback) list.push_back(dejavu);
      EXPECT_EQ(fonts.Load(atlas, list), fallback);
      EXPECT_TRUE(atlas.Build()) << "the atlas is made of what was checked";
      EXPECT_TRUE(cap->Contains("HUD font " + file.string() + ": " + c.said));
      if (fallback)
        EXPECT_TRUE(cap->Contains("HUD font: " + dejavu.string()));
      else
        EXPECT_TRUE(cap->Contains("No HUD font found"));
      Log::SetCurrent(nullptr);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace gw
