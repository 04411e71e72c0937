// Screenshots land as PNG files with safe names in the player's data directory.

#include "engine/platform/ScreenCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Run.h"
#include "engine/platform/Files.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

TEST(ScreenCapture, FileNamesAreOneSafeComponentEndingInPng) {
  struct Case {
    const char* name;
    const char* file;
  };
  // The expected names show that only the last path component survives, with either slash as
  // separator, and that a leading dot is dropped. An existing .PNG suffix counts in any case, and
  // the tab, colon, star and question mark each become one underscore.
  for (Case c : {Case{"Image 12", "Image 12.png"}, Case{"Image 12.PNG", "Image 12.PNG"},
                 Case{"../../.bashrc", "bashrc.png"}, Case{"/etc/passwd", "passwd.png"},
                 Case{"shots\\win.png", "win.png"}, Case{"..", "screenshot.png"},
                 Case{"", "screenshot.png"}, Case{"a\tb:c*?.png", "a_b_c__.png"}})
    EXPECT_EQ(CaptureFileName(c.name), c.file) << c.name;
}

TEST(ScreenCapture, WritesThePictureAtTheEndOfTheFrame) {
  fs::path dir = fs::temp_directory_path() / ("gw-capture-" + std::to_string(::getpid()));
  // Process ids get reused, and a stale picture here would fail the not-yet-written check below.
  fs::remove_all(dir);
  {
    gw::Run run;
    run.Get<Files>().SetPersistentDataPath(dir);
    ScreenCapture& capture = run.Get<ScreenCapture>();

    fs::path placeholder = capture.CaptureScreenshot("Image 1");
    EXPECT_EQ(placeholder, dir / "Image 1.png");
    EXPECT_FALSE(fs::exists(placeholder)) << "written once the frame is drawn";
    // No pixel source is set yet, but a file must still appear.
    run.Frame();
    ASSERT_TRUE(fs::exists(placeholder));

    int askedSize = 0;
    capture.SetPixelSource([&](int superSize, CapturedImage& image) {
      askedSize = superSize;
      // At superSize 4 this is 8 by 4 pixels in 128 bytes, four per pixel.
      image = {2 * superSize, 1 * superSize,
               std::vector<uint8_t>(static_cast<size_t>(8 * superSize * superSize), 255)};
      return true;
    });
    fs::path drawn = capture.CaptureScreenshot("../Image 2", 4);
    run.Frame();
    EXPECT_EQ(askedSize, 4);
    EXPECT_EQ(drawn, dir / "Image 2.png");
    // Paths are listed in capture order.
    EXPECT_EQ(capture.Written(), (std::vector<fs::path>{placeholder, drawn}));

    std::ifstream in(drawn, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // Byte 0 of the PNG signature is not a letter, so the comparison starts at byte 1.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gw
