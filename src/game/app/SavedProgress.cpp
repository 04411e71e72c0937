#include "game/app/SavedProgress.h"

#include "engine/core/Run.h"
#include "engine/platform/PrefsSystem.h"

namespace gw {

Prefs& SavedProgress() { return Run::Current().Get<PrefsSystem>().Store(); }

}  // namespace gw
