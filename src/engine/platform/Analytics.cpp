/*
 * Turns each event name into one line, counts and logs it, then appends it to the file, which is
 * opened and closed again for every event.
 */
#include "engine/platform/Analytics.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/platform/Files.h"

namespace gw {

void Analytics::LogEvent(std::string_view name) {
  std::string line(name);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  ++events_;
  Log::Info("Analytics event: {}", line);
  // The event is already counted and logged here, so an empty directory skips only the file.
  const auto& dir = run_.Get<Files>().PersistentDataPath();
  if (dir.empty()) return;
  const std::string path = (dir / "analytics.log").string();
  if (std::FILE* f = std::fopen(path.c_str(), "a")) {
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  }
}

}  // namespace gw
