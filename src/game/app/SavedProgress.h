#pragma once
// The game's saved-progress store (one per run; it outlives every scene).

#include "engine/platform/Prefs.h"

namespace gw {

Prefs& SavedProgress();

}  // namespace gw
