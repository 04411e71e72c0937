// The desktop window, played for real under a virtual display (Xvfb): it opens with OpenGL,
// runs a script, and what it captured is the world and the UI it drew. Without a display the
// game plays headless instead.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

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

TEST(Window, PlaysAScriptAndCapturesTheWorldAndTheUiItDrew) {
  const char* binary = std::getenv("GW_BINARY");
  if (!binary) GTEST_SKIP() << "GW_BINARY is not set";
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
  const fs::path data = fs::temp_directory_path() /
                        ("gw_window_" + std::to_string(std::random_device{}()));
  const fs::path output = data.string() + ".log";
  // Under the sanitizers the leak check is off for this one program: the OpenGL driver keeps
  // allocations to the end of the process from a library it has unloaded by then, which
  // cannot be told apart from ours. Memory errors and undefined behaviour are still caught.
  // Sound goes to a file through SDL's disk audio driver.
  const fs::path sound = data.string() + ".raw";
  const std::string command =
      "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + sound.string() +
      "' xvfb-run -a -s '-screen 0 1280x720x24' '" + std::string(binary) +
      "' --script " GW_SOURCE_DIR "/tests/frontend/window.gw --data-dir '" + data.string() +
      "' > '" + output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string log = ReadText(output);
  ASSERT_EQ(status, 0) << log;
  EXPECT_NE(log.find("Window open: 1280x720 pixels"), std::string::npos) << log;

  const Picture menu = Load(data / "menu.png");
  const Picture level = Load(data / "level0.png");
  ASSERT_TRUE(menu.rgba && level.rgba) << log;
  EXPECT_EQ(level.width, 1280);
  EXPECT_EQ(level.height, 720);
  // The sky above the site, the machines' yellow, and the orange buttons on top of it all.
  const unsigned char* sky = level.At(level.width / 2, 4);
  EXPECT_GT(sky[2], sky[0]) << "blue sky at the top";
  EXPECT_GT(Share(level, [](const unsigned char* p) {
              return p[0] > 150 && p[1] > 90 && p[2] < 80;
            }),
            0.02)
      << "yellow machines and orange buttons";
  const unsigned char* pause = level.At(level.width - 100, 55);  // the pause button's middle
  EXPECT_GT(pause[0], 200);
  EXPECT_LT(pause[2], 100);
  // The menu is another picture altogether.
  EXPECT_GT(Share(menu, [&](const unsigned char* p) {
              const unsigned char* q = level.rgba.get() + (p - menu.rgba.get());
              return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
            }),
            0.3);
  // The level is heard: the sounds of its machines.
  const std::string samples = ReadText(sound);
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
  fs::remove(output, ec);
  fs::remove(sound, ec);
}

TEST(Window, WithoutADisplayTheGamePlaysHeadlessAndEnds) {
  const char* binary = std::getenv("GW_BINARY");
  if (!binary) GTEST_SKIP() << "GW_BINARY is not set";
  const fs::path data = fs::temp_directory_path() /
                        ("gw_nodisplay_" + std::to_string(std::random_device{}()));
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
  fs::remove(output, ec);
}

}  // namespace
