#include "game/app/PrefsKeys.h"

#include <fmt/format.h>

namespace gw::keys {

std::string InformationVersion(float version) {
  // The shortest text that reads back as the same float: 1.5 -> "1.5", 2.0 -> "2".
  return std::string(InformationVersionPrefix) + fmt::format("{}", version);
}

}  // namespace gw::keys
