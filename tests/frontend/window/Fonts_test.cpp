// The HUD font: sizes that read on a small screen, drawn from a bake at least that large.

#include "frontend/window/Fonts.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>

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

}  // namespace
}  // namespace gw
