#pragma once
// What the fuzz targets share: a fresh run per input with no files and no log output.

#include <cstdlib>

#include "engine/core/Run.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Registry.h"
#include "game/ads/AdsTypes.h"

namespace gw::fuzz {

inline void RegisterOnce() {
  static const bool registered = [] {
    RegisterAdsSettingsTypes(Registry::Global());
    return true;
  }();
  (void)registered;
}

// Takes the run's directories away: the loaders then read and write no file at all.
inline void WithoutFiles(Run& run) {
  run.Get<Files>().SetPersistentDataPath({});
  run.Get<Files>().SetApplicationDataPath({});
}

// Stops the fuzzer with a crash report when an invariant of the model does not hold.
inline void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace gw::fuzz
