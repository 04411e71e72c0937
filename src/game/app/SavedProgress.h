#pragma once
// The game's saved-progress store (one per run; it outlives every scene).

#include "engine/platform/Prefs.h"

namespace gw {

class Run;

// The store of `run`; components pass GetRun().
Prefs& SavedProgress(Run& run);
// The store of the current run, for static entry points.
Prefs& SavedProgress();

}  // namespace gw
