/*
 * Keeps the ad layer's directories for the run and turns names into file names.
 */
#include "game/ads/AdsPaths.h"

#include <algorithm>

#include "engine/core/Run.h"

namespace gw {

AdsPaths& AdsPaths::Get() { return Run::Current().Get<AdsPaths>(); }

std::string SafeFileComponent(std::string_view name) {
  constexpr size_t MaxLength = 128;
  std::string out;
  out.reserve(std::min(name.size(), MaxLength));
  for (char c : name) {
    if (out.size() == MaxLength) break;
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-' || c == '_';
    // Drops dots only until a character is kept: "..a.b" becomes "a.b", while "..." leaves nothing
    // and ends as "unnamed".
    if (c == '.' && out.empty()) continue;
    out.push_back(keep ? c : '_');
  }
  if (out.empty()) out = "unnamed";
  return out;
}

}  // namespace gw
