/*
 * Both overloads end at the one store held by the run's PrefsSystem.
 */
#include "game/app/SavedProgress.h"

#include "engine/core/Run.h"
#include "engine/platform/PrefsSystem.h"

namespace gw {

Prefs& SavedProgress(Run& run) { return run.Get<PrefsSystem>().Store(); }
Prefs& SavedProgress() { return SavedProgress(Run::Current()); }

}  // namespace gw
