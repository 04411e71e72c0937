// Material looks from a file: colours by name, the unlit look, and mistakes reported where
// they are without losing the other entries.

#include "engine/render/MaterialFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/render/Material.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Checks the parsing of hex colour text by itself, then loads a small YAML file of material looks
// into a run's library. The returned count, the materials found by name and the captured log
// entries show together that a bad entry does not cost the good ones around it.
TEST(MaterialFile, HexColoursAreSixOrEightDigits) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  const Case cases[] = {
      {"#ff8000", Color{1, 128 / 255.0f, 0, 1}},
      {"#FF800080", Color{1, 128 / 255.0f, 0, 128 / 255.0f}},
      {"ff8000", std::nullopt},
      {"#ff800", std::nullopt},
      {"#ff80zz", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHexColor(c.text), c.expected) << c.text;
}

TEST(MaterialFile, DefinesEachGoodEntryAndReportsTheBadOnesWithTheirPlace) {
  gw::Run run;
  auto captured = std::make_shared<CaptureSink>();
  // The sink has to be attached before the load, or the reports would be missed.
  run.GetLog().AddSink(captured);
  const fs::path file = fs::temp_directory_path() /
                        ("gw_materials_" + std::to_string(std::random_device{}()) + ".yaml");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the loader opens the file.
  std::ofstream(file) << "Steel: \"#8a9099\"\n"
                         "Glass: {color: \"#a8d8f0c0\", shader: Unlit}\n"
                         "Mud: brown\n"
                         "Ground: {color: \"#7d7266\", pattern: ground}\n"
                         "Belt: {color: \"#25262a\", pattern: stripes}\n";
  Materials& library = run.Get<Materials>();
  // Four of five: Mud has no usable colour and is left out, while Belt still counts although its
  // pattern is refused.
  EXPECT_EQ(LoadMaterialLooks(file, library), 4);
  ASSERT_TRUE(library.Find("Steel"));
  EXPECT_EQ(library.Find("Steel")->GetColor(),
            (Color{0x8a / 255.0f, 0x90 / 255.0f, 0x99 / 255.0f, 1}));
  EXPECT_EQ(library.Find("Glass")->Shader(), "Unlit");
  EXPECT_EQ(library.Find("Mud"), nullptr);
  EXPECT_EQ(library.Find("Ground")->GetFloat("_Pattern"), MaterialPattern::Ground);
  // An unknown pattern is reported; the material keeps its colour and no pattern.
  ASSERT_TRUE(library.Find("Belt"));
  EXPECT_FALSE(library.Find("Belt")->HasProperty("_Pattern"));
  ASSERT_EQ(captured->Entries().size(), 2u);
  EXPECT_NE(captured->Entries()[0].text.find(file.string() + ":3:6:"), std::string::npos)
      << captured->Entries()[0].text;
  EXPECT_NE(captured->Entries()[1].text.find(file.string() + ":5:35: a material's pattern"),
            std::string::npos)
      << captured->Entries()[1].text;
  // Renderers that name a defined material get its colour.
  EXPECT_EQ(Materials::Shared(run.GetWorld(), "Steel"), library.Find("Steel"));
  fs::remove(file);
  // The file was removed just above, so this second load finds nothing to read.
  EXPECT_EQ(LoadMaterialLooks(file, library), 0) << "a missing file changes nothing";
}

}  // namespace
}  // namespace gw
