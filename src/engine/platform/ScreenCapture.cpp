#include "engine/platform/ScreenCapture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace gw {

namespace fs = std::filesystem;

namespace {

CapturedImage Placeholder() {
  CapturedImage image;
  image.width = 16;
  image.height = 9;
  image.rgba.assign(static_cast<size_t>(image.width * image.height) * 4, 128);
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

// Lower-cases only `text`, so `suffix` must be given in lower case: "Shot.PNG" matches ".png" and
// gets no second ending.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(
      suffix.begin(), suffix.end(), text.end() - static_cast<long>(suffix.size()),
      [](char s, char t) { return std::tolower(static_cast<unsigned char>(t)) == s; });
}

}  // namespace

std::string CaptureFileName(std::string_view name) {
  std::string file = SafeFileName(name, "screenshot");
  if (!EndsWithNoCase(file, ".png")) file += ".png";
  return file;
}

fs::path ScreenCapture::CaptureScreenshot(std::string_view name, int superSize) {
  fs::path path = run_.Get<Files>().PersistentDataPath() / CaptureFileName(name);
  pending_.push_back({path, std::clamp(superSize, 1, 8)});
  return path;
}

bool ScreenCapture::Write(const Request& request) {
  CapturedImage image;
  if (!source_ || !source_(request.superSize, image)) image = Placeholder();
  // The encoder is told no buffer length and reads width * height * 4 bytes, so a mismatched size
  // must stop here.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() !=
          static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    Log::Error("Screenshot {}: the screen gave no picture", request.path.filename().string());
    return false;
  }
  std::error_code ec;
  fs::create_directories(request.path.parent_path(), ec);
  if (!stbi_write_png(request.path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    Log::Error("Screenshot {} could not be written", request.path.string());
    return false;
  }
  Log::Info("Screenshot saved: {}", request.path.string());
  written_.push_back(request.path);
  return true;
}

void ScreenCapture::EndFrame(Run&) {
  // Requests made while writing (a listener asking again) wait for the next frame.
  std::vector<Request> due = std::move(pending_);
  // A moved-from vector has no promised content; clearing makes it certainly empty.
  pending_.clear();
  for (const Request& r : due) Write(r);
}

}  // namespace gw
