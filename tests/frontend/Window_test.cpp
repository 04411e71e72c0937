// The desktop window, played for real under a virtual display (Xvfb): it opens with OpenGL,
// runs a script, and what it captured is the world and the UI it drew. Without a display the
// game plays headless instead.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> rgba{nullptr, stbi_image_free};
  const unsigned char* At(int x, int y) const { return rgba.get() + 4 * (y * width + x); }
};

Picture Load(const fs::path& file) {
  Picture p;
  int channels = 0;
  p.rgba.reset(stbi_load(file.c_str(), &p.width, &p.height, &channels, 4));
  return p;
}

std::string ReadText(const fs::path& file) {
  std::string text;
  if (FILE* f = std::fopen(file.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// Share of the picture's pixels for which `test` holds.
template <class Test>
double Share(const Picture& p, Test test) {
  long hits = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) hits += test(p.At(x, y));
  return static_cast<double>(hits) / (static_cast<double>(p.width) * p.height);
}

// Runs the game in the window under a virtual 1280x720 display with `script`, into `data`;
// returns its exit status and leaves its output in `log`. What it plays goes to the file
// `data`.raw through SDL's disk audio driver.
int PlayInWindow(const std::string& script, const fs::path& data, std::string& log,
                 const std::string& extra = "") {
  const fs::path output = data.string() + ".log";
  // Under the sanitizers the leak check is off for this one program: the OpenGL driver keeps
  // allocations to the end of the process from a library it has unloaded by then, which
  // cannot be told apart from ours. Memory errors and undefined behaviour are still caught.
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + data.string() +
      ".raw' xvfb-run -a -s '-screen 0 1280x720x24' '" + std::string(std::getenv("GW_BINARY")) +
      "' --script '" + script + "' --data-dir '" + data.string() + "' " + extra + " > '" +
      output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  log = ReadText(output);
  std::error_code ec;
  fs::remove(output, ec);
  return status;
}

fs::path FreshDataDir(const char* prefix) {
  return fs::temp_directory_path() / (prefix + std::to_string(std::random_device{}()));
}

bool Orange(const unsigned char* p) { return p[0] > 180 && p[1] > 110 && p[1] < 200 && p[2] < 90; }
bool Grey(const unsigned char* p) {
  return std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 12 && p[0] > 60 && p[0] < 200;
}
bool Dark(const unsigned char* p) { return p[0] < 70 && p[1] < 70 && p[2] < 70; }
bool White(const unsigned char* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; }
std::string Rgb(const unsigned char* p) {
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

// Not blank: a good share of the picture differs from its top-left corner's colour.
double Drawn(const Picture& p) {
  const unsigned char* corner = p.At(0, 0);
  return Share(p, [&](const unsigned char* q) {
    return std::abs(q[0] - corner[0]) + std::abs(q[1] - corner[1]) + std::abs(q[2] - corner[2]) >
           40;
  });
}

TEST(Window, PlaysAScriptAndCapturesTheWorldAndTheUiItDrew) {
  const char* binary = std::getenv("GW_BINARY");
  if (!binary) GTEST_SKIP() << "GW_BINARY is not set";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
  const fs::path data = FreshDataDir("gw_window_");
  std::string log;
  ASSERT_EQ(PlayInWindow(GW_SOURCE_DIR "/tests/frontend/window.gw", data, log), 0) << log;
  EXPECT_NE(log.find("Window open: 1280x720 pixels"), std::string::npos) << log;

  const Picture menu = Load(data / "menu.png");
  const Picture levels = Load(data / "levels.png");
  const Picture level = Load(data / "level0.png");
  const Picture pause = Load(data / "pause.png");
  ASSERT_TRUE(menu.rgba && levels.rgba && level.rgba && pause.rgba) << log;
  for (const Picture* p : {&menu, &levels, &level, &pause}) {
    EXPECT_EQ(p->width, 1280);
    EXPECT_EQ(p->height, 720);
  }
  EXPECT_GT(Drawn(menu), 0.03) << "the menu's title and buttons";
  // Plates are sampled beside their labels, which the HUD font draws across the middle.
  EXPECT_TRUE(Orange(menu.At(490, 300))) << "Start: " << Rgb(menu.At(490, 300));

  // The level list: level 0 open, level 1 greyed with its padlock.
  EXPECT_TRUE(Orange(levels.At(240, 225))) << Rgb(levels.At(240, 225));
  EXPECT_TRUE(Grey(levels.At(430, 230))) << Rgb(levels.At(430, 230));
  EXPECT_TRUE(Dark(levels.At(520, 292))) << "padlock: " << Rgb(levels.At(520, 292));

  // The level: blue sky above the site, machines, and the HUD inside the frame from corner
  // to corner: Info top left, Pause top right, the joystick's knob bottom left, the crusher's
  // button bottom right.
  EXPECT_GT(Drawn(level), 0.3);
  const unsigned char* sky = level.At(level.width / 2, 4);
  EXPECT_GT(sky[2], sky[0]) << "blue sky at the top";
  struct Spot {
    const char* what;
    int x, y;
    bool (*test)(const unsigned char*);
  };
  for (const Spot& s : {Spot{"Info", 30, 50, Orange}, Spot{"Pause", 1180, 55, Orange},
                        Spot{"Camera", 95, 140, Orange}, Spot{"knob", 160, 549, White},
                        Spot{"Crusher", 1160, 660, Orange}})
    EXPECT_TRUE(s.test(level.At(s.x, s.y))) << s.what << ": " << Rgb(level.At(s.x, s.y));

  // F3 shows the frame time overlay in the bottom left corner, under the joystick's label,
  // and F3 again hides it.
  const Picture stats = Load(data / "stats.png");
  const Picture noStats = Load(data / "nostats.png");
  ASSERT_TRUE(stats.rgba && noStats.rgba) << log;
  auto darkInCorner = [](const Picture& p) {
    int dark = 0, all = 0;
    for (int y = 690; y < 708; ++y)
      for (int x = 10; x < 110; ++x, ++all) dark += Dark(p.At(x, y));
    return static_cast<double>(dark) / all;
  };
  EXPECT_GT(darkInCorner(stats), 0.5) << Rgb(stats.At(11, 698));
  EXPECT_LT(darkInCorner(noStats), 0.1) << Rgb(noStats.At(11, 698));
  EXPECT_LT(darkInCorner(level), 0.1) << "off at start";

  // The pause screen darkens the level; its buttons are on top.
  EXPECT_TRUE(Orange(pause.At(640, 300))) << "Resume: " << Rgb(pause.At(640, 300));
  EXPECT_FALSE(Orange(pause.At(1180, 55))) << "the HUD lies under the screen";
  EXPECT_GT(Drawn(pause), 0.05);

  // The level is heard: the sounds of its machines.
  const std::string samples = ReadText(data.string() + ".raw");
  int loudest = 0;
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    int16_t v;
    std::memcpy(&v, samples.data() + i, 2);
    loudest = std::max(loudest, std::abs(static_cast<int>(v)));
  }
  EXPECT_NE(log.find("Sound on:"), std::string::npos) << log;
  EXPECT_GT(loudest, 3000) << samples.size() << " bytes of sound";
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::remove(data.string() + ".raw", ec);
}

// A damaged HUD font (empty, garbage, cut short) shipped with the game: the window says which,
// falls back to the system's DejaVu Sans and draws its HUD. Under the sanitizers the cut one
// alone (reading past its end was the fault).
TEST(Window, StartsAndDrawsItsHudWithADamagedFont) {
  const char* binary = std::getenv("GW_BINARY");
  if (!binary) GTEST_SKIP() << "GW_BINARY is not set";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
  const fs::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!fs::exists(system)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  const std::string good = ReadText(system);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases = {{"cut short", good.substr(0, good.size() * 2 / 3)}};
#ifndef __SANITIZE_ADDRESS__
  cases.push_back({"empty", ""});
  cases.push_back({"garbage", std::string(50000, '\x7f')});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The game's assets, with a font of its own that is damaged.
    const fs::path assets = FreshDataDir("gw_assets_");
    fs::create_directories(assets / "fonts");
    for (const auto& entry : fs::directory_iterator(GW_SOURCE_DIR "/assets"))
      if (entry.path().filename() != "fonts")
        fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    const fs::path font = assets / "fonts" / "DejaVuSans.ttf";
    std::ofstream(font, std::ios::binary) << c.bytes;
    const fs::path script = assets / "menu.gw";
    std::ofstream(script)
        << "wait 1.5\n"
           "click DailyRewardDialogue(Clone)/Box/Close\n"
           "click Canvas/CompanyProfile/EditScreen/MainEditingInfo/CompanyNameField\n"
           "type Acme\n"
           "click Canvas/CompanyProfile/EditScreen/MainEditingInfo/DriverNameField\n"
           "type Jo\n"
           "click Canvas/CompanyProfile/EditScreen/MainEditingInfo/CloseButton\n"
           "capture menu\n";

    const fs::path data = FreshDataDir("gw_window_font_");
    std::string log;
    ASSERT_EQ(PlayInWindow(script.string(), data, log, "--assets '" + assets.string() + "'"), 0)
        << log;
    EXPECT_NE(log.find("HUD font " + font.string() + ": "), std::string::npos) << log;
    EXPECT_NE(log.find("HUD font: " + system.string()), std::string::npos) << log;
    const Picture menu = Load(data / "menu.png");
    ASSERT_TRUE(menu.rgba) << log;
    EXPECT_GT(Drawn(menu), 0.03) << "the menu's title and buttons";
    EXPECT_TRUE(Orange(menu.At(490, 300))) << "Start: " << Rgb(menu.At(490, 300));
    // The button's label, in dark letters across its middle.
    int letters = 0;
    for (int x = 600; x < 680; ++x)
      for (int y = 306; y < 334; ++y) letters += Dark(menu.At(x, y));
    EXPECT_GT(letters, 100) << "the label \"Start\" is drawn";
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::remove(data.string() + ".raw", ec);
    fs::remove_all(assets, ec);
  }
}

// A recorded session whose terminal closes (SIGHUP) keeps what was recorded: the file is
// written as the session goes and ended as when the window closes, and it replays headless
// to where the session stopped.
TEST(Window, ARecordingEndedBySighupReplaysUpToWhereItStopped) {
  const char* binary = std::getenv("GW_BINARY");
  if (!binary) GTEST_SKIP() << "GW_BINARY is not set";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
  const fs::path dir = FreshDataDir("gw_record_");
  fs::create_directories(dir);
  const fs::path recording = dir / "session.gw", out = dir / "out.log";
  // The game in the window until the main menu is up a moment, then its terminal goes.
  const std::string inner =
      "'" + std::string(binary) + "' --record '" + recording.string() + "' --data-dir '" +
      (dir / "data").string() + "' > '" + out.string() +
      "' 2>&1 & p=$!; for i in $(seq 600); do grep -q 'Scene \"MainMenu\" opened' '" +
      out.string() + "' && break; sleep 0.1; done; sleep 0.5; kill -HUP $p; wait $p";
  const fs::path session = dir / "session.sh";
  std::ofstream(session) << inner << "\n";
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 300 "
      "xvfb-run -a -s '-screen 0 1280x720x24' sh '" +
      session.string() + "'";
  const int status = std::system(command.c_str());
  const std::string log = ReadText(out);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << log;
  EXPECT_NE(log.find("recorded the session in " + recording.string()), std::string::npos) << log;
  std::string script = ReadText(recording);
  EXPECT_EQ(script.rfind("# Recorded in the window by groundwork --record: seed ", 0), 0u)
      << script;
  EXPECT_NE(script.find("# end of the session: "), std::string::npos) << script;

  // Replayed headless, it ends where the session did: past the splash, on the main menu.
  std::ofstream(recording, std::ios::app) << "expect scene MainMenu\n";
  const std::string replay = "'" + std::string(binary) + "' --headless --script '" +
                             recording.string() + "' --data-dir '" + (dir / "replay").string() +
                             "' > '" + out.string() + "' 2>&1";
  EXPECT_EQ(std::system(replay.c_str()), 0) << ReadText(out);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// The first level's playthrough, played in the window as headless: it ends on the complete
// screen with the next level unlocked.
TEST(Window, PlaysTheFirstLevelThroughToTheEnd) {
  const char* binary = std::getenv("GW_BINARY");
  if (!binary) GTEST_SKIP() << "GW_BINARY is not set";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
  const fs::path data = FreshDataDir("gw_window_level0_");
  std::string log;
  EXPECT_EQ(PlayInWindow(GW_SOURCE_DIR "/tests/e2e/ConstructionLevel0.gw", data, log), 0) << log;
  EXPECT_NE(log.find("Window open: 1280x720 pixels"), std::string::npos) << log;
  EXPECT_NE(log.find("[script] done"), std::string::npos) << log;
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::remove(data.string() + ".raw", ec);
}

// Mean brightness (0..255) of the picture's pixels in [x0, x1) x [y0, y1).
double Brightness(const Picture& p, int x0, int y0, int x1, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += (p.At(x, y)[0] + p.At(x, y)[1] + p.At(x, y)[2]) / 3.0;
  return sum / ((x1 - x0) * (y1 - y0));
}

// The settings' quality levels switch the sun's shadows: the first level, chosen Simple,
// Beautiful and Fantastic on the settings panel, is drawn at the same moment each time.
TEST(Window, QualityLevelsSwitchTheShadowsOnTheSite) {
  const char* binary = std::getenv("GW_BINARY");
  if (!binary) GTEST_SKIP() << "GW_BINARY is not set";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
  const fs::path data = FreshDataDir("gw_window_quality_");
  std::string log;
  ASSERT_EQ(PlayInWindow(GW_SOURCE_DIR "/tests/frontend/window_quality.gw", data, log), 0) << log;
  const Picture simple = Load(data / "quality0.png");
  const Picture beautiful = Load(data / "quality3.png");
  const Picture fantastic = Load(data / "quality5.png");
  ASSERT_TRUE(simple.rgba && beautiful.rgba && fantastic.rgba) << log;
  for (const Picture* p : {&simple, &beautiful, &fantastic}) {
    ASSERT_EQ(p->width, 1280);
    ASSERT_EQ(p->height, 720);
    EXPECT_GT(Drawn(*p), 0.3);
  }
  // The ground beside the crusher (left of it, where the low sun throws its shadow) darkens
  // once shadows are on; open ground in front of it stays as it was.
  struct Region {
    const char* what;
    int x0, y0, x1, y1;
  };
  const Region shadowed{"beside the crusher", 518, 440, 545, 525};
  const Region open{"open ground", 800, 560, 1000, 620};
  for (const Picture* p : {&beautiful, &fantastic}) {
    const double plain = Brightness(simple, shadowed.x0, shadowed.y0, shadowed.x1, shadowed.y1);
    const double lit = Brightness(*p, shadowed.x0, shadowed.y0, shadowed.x1, shadowed.y1);
    EXPECT_LT(lit, plain - 25) << shadowed.what << ": " << lit << " against " << plain;
    const double before = Brightness(simple, open.x0, open.y0, open.x1, open.y1);
    const double after = Brightness(*p, open.x0, open.y0, open.x1, open.y1);
    EXPECT_NEAR(after, before, 6) << open.what;
  }
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::remove(data.string() + ".raw", ec);
}

// What the player is shown, as the window drew it: a dragged slider's fill and knob, a
// dialog's box over the settings panel with nothing of the panel through it, the loading
// bar moving, and level 0 from the arrow over its first rock to a mine planted on foot.
TEST(Window, ShowsSlidersDialogsLoadingAndWhatTheDriverCarries) {
  const char* binary = std::getenv("GW_BINARY");
  if (!binary) GTEST_SKIP() << "GW_BINARY is not set";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
  const fs::path data = FreshDataDir("gw_window_feedback_");
  std::string log;
  ASSERT_EQ(PlayInWindow(GW_SOURCE_DIR "/tests/frontend/window_feedback.gw", data, log), 0) << log;
  const Picture slider = Load(data / "slider.png");
  const Picture dialog = Load(data / "dialog.png");
  const Picture loading = Load(data / "loading.png");
  ASSERT_TRUE(slider.rgba && dialog.rgba && loading.rgba) << log;
  for (const char* shot : {"modes", "levels", "arrow", "edge", "carrying", "planted"}) {
    const Picture p = Load(data / (std::string(shot) + ".png"));
    ASSERT_TRUE(p.rgba) << shot;
    EXPECT_GT(Drawn(p), 0.03) << shot;
  }
  // The music slider at -30 of -40..0: filled orange up to its knob a quarter along, the
  // track grey beyond it; the effects slider at 0 is knobbed at its right end.
  EXPECT_TRUE(Orange(slider.At(380, 425))) << "fill: " << Rgb(slider.At(380, 425));
  EXPECT_TRUE(White(slider.At(440, 425))) << "knob: " << Rgb(slider.At(440, 425));
  const unsigned char* track = slider.At(650, 425);
  EXPECT_TRUE(!Orange(track) && track[2] > track[0] && track[0] > 100)
      << "blue-grey track: " << Rgb(track);
  EXPECT_TRUE(White(slider.At(800, 485))) << "knob at the end: " << Rgb(slider.At(800, 485));
  // The exit dialog's box hides the panel's Sound button beneath it; outside the box the
  // panel is dimmed, not hidden.
  const unsigned char* box = dialog.At(300, 230);
  EXPECT_FALSE(Orange(box)) << Rgb(box);
  EXPECT_NEAR(box[0], 36, 6);
  EXPECT_NEAR(box[2], 61, 6);
  EXPECT_LT(dialog.At(300, 560)[0], 120) << "the panel's User guide, dimmed";
  EXPECT_TRUE(Orange(dialog.At(340, 375))) << "the dialog's Yes: " << Rgb(dialog.At(340, 375));
  // Half a second into the level's loading screen the bar is already well along.
  EXPECT_GT(loading.At(900, 400)[0], 100) << "bar: " << Rgb(loading.At(900, 400));
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::remove(data.string() + ".raw", ec);
}

TEST(Window, WithoutADisplayTheGamePlaysHeadlessAndEnds) {
  const char* binary = std::getenv("GW_BINARY");
  if (!binary) GTEST_SKIP() << "GW_BINARY is not set";
  const fs::path data =
      fs::temp_directory_path() / ("gw_nodisplay_" + std::to_string(std::random_device{}()));
  const fs::path output = data.string() + ".log";
  // SDL would otherwise open an unseen window and the game would never end.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY timeout 120 '" +
                              std::string(binary) + "' --seconds 2 --data-dir '" + data.string() +
                              "' > '" + output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string log = ReadText(output);
  EXPECT_EQ(status, 0) << log;
  EXPECT_NE(log.find("no window (no display); playing headless"), std::string::npos) << log;
  EXPECT_NE(log.find("Scene \"MainMenu\" opened"), std::string::npos) << log;
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::remove(data.string() + ".raw", ec);
  fs::remove(output, ec);
}

}  // namespace
