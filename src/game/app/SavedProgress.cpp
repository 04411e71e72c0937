/*
 * Gives access to the run's saved store and bounds numbers after reading them, so a default is
 * bounded too.
 */
#include "game/app/SavedProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Run.h"
#include "engine/platform/PrefsSystem.h"

namespace gw {

Prefs& SavedProgress(Run& run) { return run.Get<PrefsSystem>().Store(); }
Prefs& SavedProgress() { return SavedProgress(Run::Current()); }

int SavedCount(Prefs& store, std::string_view key, int defaultValue) {
  return std::max(store.GetInt(key, defaultValue), 1);
}

int SavedIndex(Prefs& store, std::string_view key, int size, int defaultValue) {
  // The inner max keeps the upper bound from falling below 0. With size 5, a stored 9 gives 4.
  return std::clamp(store.GetInt(key, defaultValue), 0, std::max(size - 1, 0));
}

float SavedDecibels(Prefs& store, std::string_view key) {
  const float level = store.GetFloat(key);
  return std::isfinite(level) ? level : 0.0f;
}

}  // namespace gw
