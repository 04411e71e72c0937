#pragma once
// The benchmarks play as a returning player: the company named and today's daily reward
// claimed, so the first menu opens on its buttons, not on a first start's dialogs.

#include "game/ads/LocalDateTime.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw::bench {

inline void SeedReturningPlayer() {
  Prefs& store = SavedProgress();
  store.SetString(keys::CompanyName, "Bench Works");
  store.SetString(keys::DriverName, "Bench Driver");
  store.SetString(keys::LastSavedTime, LocalDateTime::ToText(LocalDateTime::Now()));
}

}  // namespace gw::bench
