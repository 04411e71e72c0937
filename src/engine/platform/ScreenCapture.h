#pragma once
// Screenshots: PNG files in the persistent data directory, written at the end of the
// frame in which they were asked for (after the frame was drawn).
//
// The window installs a pixel source that reads what it drew; headless runs write a
// small grey placeholder picture, so scripts and tests still see the file appear.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Run.h"

namespace gw {

struct CapturedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes per pixel
};

class ScreenCapture final : public System {
 public:
  // Writes into `run`'s persistent data directory (made by run.Get<ScreenCapture>()).
  explicit ScreenCapture(Run& run) : run_(run) {}

  // Asks for a capture at `superSize` times the screen size into the file `name` in the
  // persistent data directory. The name is reduced to one safe file name (SafeFileName)
  // and ends in ".png". Returns the path the file will have.
  std::filesystem::path CaptureScreenshot(std::string_view name, int superSize = 1);

  // Fills `image` with the screen at `superSize` times its size; false when it cannot.
  using PixelSource = std::function<bool(int superSize, CapturedImage& image)>;
  void SetPixelSource(PixelSource source) { source_ = std::move(source); }

  // Files written so far in this run.
  const std::vector<std::filesystem::path>& Written() const { return written_; }

  void EndFrame(Run& run) override;

 private:
  struct Request {
    std::filesystem::path path;
    int superSize;
  };
  bool Write(const Request& request);

  Run& run_;
  PixelSource source_;
  std::vector<Request> pending_;
  std::vector<std::filesystem::path> written_;
};

// The file name a capture named `name` gets: a safe single component ending in ".png".
std::string CaptureFileName(std::string_view name);

}  // namespace gw
