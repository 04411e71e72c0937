// The validator over a small assets directory: the checks that catch what would break the
// game (a button off the screen, a scene name the catalog lacks), reported by file and line.

#include "frontend/Validate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace gw {
namespace {

namespace fs = std::filesystem;

// Writes a small assets directory for each test, runs ValidateScenes on one file in it, and
// compares the count of bad files and the report's text. SetUp lays down a catalog, an empty scene
// and one template; a test then replaces or adds files with Write and calls Validate. LayoutRule
// runs the same fixture over a table of widgets, each placed inside the screen or past one edge.
class ValidateTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name holds a slash before the case name, which would make a nested
    // path. Replacing it keeps the directory a single level under the temporary one.
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = fs::temp_directory_path() / ("gw-validate-" + std::to_string(::getpid()) + "-" + name);
    // Process ids come round again, so a run that ended early may have left a directory of this
    // name.
    fs::remove_all(dir_);
    // An output stream creates files but no directories, so both levels must exist before the
    // first Write.
    fs::create_directories(dir_ / "scenes" / "templates");
    // Menu and Gameplay are the only scene names known here, and the scene name test depends on
    // that. Both point to menu.yaml, so one file serves for both.
    Write("catalog.yaml",
          "first: Menu\nscenes:\n  Menu: menu.yaml\n  Gameplay: menu.yaml\ntemplates:\n"
          "  Plate: templates/Plate.yaml\n");
    Write("menu.yaml", "objects: []\n");
    Write("templates/Plate.yaml",
          "root:\n  name: Plate\n  components:\n    - {type: RectTransform, sizeDelta: [200, 60]}\n"
          "    - {type: Image}\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Replaces the file if it exists. The stream is a temporary, so the text is on disk when Write
  // returns and Validate can follow at once.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(dir_ / "scenes" / file) << text;
  }

  // Validates one file of assets/scenes; the report and the number of bad files.
  int Validate(const std::string& file, std::string& report) {
    std::ostringstream out;
    int bad = ValidateScenes(dir_, {dir_ / "scenes" / file}, out);
    report = out.str();
    return bad;
  }

  fs::path dir_;
};

// A scene of one canvas (1280 x 720, matched half by width, half by height) holding `widgets`.
std::string CanvasScene(const std::string& widgets) {
  return "objects:\n  - name: Canvas\n    components:\n      - {type: Canvas}\n    children:\n" +
         widgets;
}

struct LayoutCase {
  const char* name;
  const char* widgets;  // children of the canvas
  const char* report;   // expected fragment; empty: the scene passes
  // Makes GoogleTest print a case by its name.
  friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

// Positions count from the anchor to the widget's middle. Low spans -10 - 35 = -45 to 25 from the
// bottom edge, hence 45 px. Resume reaches 400 + 30 = 430 where the top is 360, hence 70 px. At
// 4:3 the scale is the root of 960/1280, about 0.866, so half the canvas is about 554 wide: Wide
// reaches 610 and leaves, while Ok reaches 550 and stays. At 21:9 half the height is about 314:
// Foot reaches down to 350, which still fits the 360 of the reference size.
const LayoutCase kLayouts[] = {
    {"InsideEverywhere",
     "      - name: Ok\n        components:\n          - {type: RectTransform, anchoredPosition: "
     "[500, -280], "
     "sizeDelta: [100, 40]}\n          - {type: Button}\n",
     ""},
    {"BelowTheBottomEdge",
     "      - name: Low\n        components:\n          - {type: RectTransform, anchorMin: [0.5, "
     "0], anchorMax: [0.5, 0], "
     "anchoredPosition: [0, -10], sizeDelta: [200, 70]}\n          - {type: Image}\n",
     "menu.yaml:6:9: widget \"Canvas/Low\" leaves the screen at 1280 x 720 (the reference size): "
     "below the bottom "
     "edge by 45 px"},
    {"OffAt4To3Only",
     "      - name: Wide\n        components:\n          - {type: RectTransform, anchoredPosition: "
     "[560, 0], "
     "sizeDelta: [100, 40]}\n          - {type: Text, text: Hi}\n",
     "widget \"Canvas/Wide\" leaves the screen at 960 x 720 (4:3): past the right edge by"},
    {"OffAt21To9Only",
     "      - name: Foot\n        components:\n          - {type: RectTransform, anchoredPosition: "
     "[0, -330], "
     "sizeDelta: [100, 40]}\n          - {type: Image}\n",
     "widget \"Canvas/Foot\" leaves the screen at 1680 x 720 (21:9): below the bottom edge by"},
    {"HiddenPanelsCount",
     "      - name: Pause\n        active: false\n        children:\n          - name: Resume\n    "
     "        components:\n"
     "              - {type: RectTransform, anchoredPosition: [0, 400], sizeDelta: [200, 60]}\n"
     "              - {type: Button}\n",
     "menu.yaml:9:13: widget \"Canvas/Pause/Resume\" leaves the screen at 1280 x 720 (the "
     "reference size): above the "
     "top edge by 70 px"},
    {"TemplateInstanceIsPointedAt",
     "      - template: Plate\n        name: Far\n        set: {\".\": {RectTransform: "
     "{anchoredPosition: [-700, 0]}}}\n",
     "menu.yaml:6:9: widget \"Canvas/Far\" leaves the screen at 1280 x 720 (the reference size): "
     "past the left edge"},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the fixture's own.
class LayoutRule : public ValidateTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutRule, EveryWidgetLiesInsideTheScreenAtEachAspect) {
  Write("menu.yaml", CanvasScene(GetParam().widgets));
  std::string report;
  int bad = Validate("menu.yaml", report);
  std::string expected = GetParam().report;
  // An empty fragment is found in any string, so a passing case is judged by the count alone.
  if (expected.empty()) {
    EXPECT_EQ(bad, 0) << report;
    return;
  }
  EXPECT_EQ(bad, 1);
  EXPECT_NE(report.find(expected), std::string::npos) << report;
}

// The generator turns each case's name into part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LayoutRule, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// The plate is 60 high and centred at -400, so it spans -430 to -370, wholly below the edge at
// -360, and takes its label with it. One report for the outer widget is enough.
TEST_F(ValidateTest, AWidgetInsideAnOffScreenOneIsNotRepeated) {
  Write("menu.yaml",
        CanvasScene("      - template: Plate\n        name: Low\n        position: [0, -400, 0]\n"
                    "        children:\n          - {name: Label, components: [{type: Text}]}\n"));
  std::string report;
  EXPECT_EQ(Validate("menu.yaml", report), 1);
  // The quotes are part of the search, so the label's longer path cannot satisfy it.
  EXPECT_NE(report.find("\"Canvas/Low\""), std::string::npos) << report;
  EXPECT_EQ(report.find("Canvas/Low/Label"), std::string::npos) << report;
}

// The game's own scene-changing operations and fields are checked against the catalog.
TEST_F(ValidateTest, SceneNamesOfTheGamesOperationsMustBeInTheCatalog) {
  Write(
      "menu.yaml",
      "objects:\n  - name: Menu\n    components:\n      - {type: SceneLink}\n"
      "      - {type: ZUNTStartLoading, SceneToLoad: MainMenu}\n"
      "  - name: Canvas\n    components:\n      - {type: Canvas}\n    children:\n"
      "      - name: Go\n        components:\n          - {type: RectTransform, sizeDelta: [100, "
      "40]}\n"
      "          - Button: {onClick: [{target: Menu, call: SceneLink.LoadLevel, arg: GamePlay}]}\n"
      "      - name: Stay\n        components:\n          - {type: RectTransform, sizeDelta: [100, "
      "40]}\n"
      "          - Button: {onClick: [{target: Menu, call: SceneLink.LoadLevel, arg: Menu}]}\n");
  std::string report;
  // Two names are wrong, but the result counts files and not findings.
  EXPECT_EQ(Validate("menu.yaml", report), 1);
  EXPECT_NE(report.find("menu.yaml:5:47: no scene of the catalog is named \"MainMenu\""),
            std::string::npos)
      << report;
  // Scene names are matched with their case: "GamePlay" differs from "Gameplay" in one letter, is
  // refused, and brings the suggestion.
  EXPECT_NE(
      report.find(
          "menu.yaml:13:79: LoadLevel opens a scene: no scene of the catalog is named \"GamePlay\" "
          "(did you mean \"Gameplay\"?)"),
      std::string::npos)
      << report;
  EXPECT_EQ(report.find(":17:"), std::string::npos) << "\"Menu\" is a scene of the catalog\n"
                                                    << report;
}

TEST_F(ValidateTest, FilesThatAreNoSceneAreNamedInTheReport) {
  Write("empty.yaml", "");
  Write("notes.yaml", "# to do\n");
  // A directory in place of a file must be reported as well.
  fs::create_directories(dir_ / "scenes" / "more");
  for (const char* file : {"empty.yaml", "notes.yaml", "more"}) {
    std::string report;
    EXPECT_EQ(Validate(file, report), 1) << file;
    // Only the first line is compared, and it has to open with the file's full path.
    std::string line = report.substr(0, report.find('\n'));
    EXPECT_EQ(line.rfind((dir_ / "scenes" / file).string() + ": ", 0), 0u) << line;
  }
}

}  // namespace
}  // namespace gw
