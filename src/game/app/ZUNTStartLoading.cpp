/*
 * Loads the chosen scene 0.2 seconds after the animation time, 1.2 seconds with the default.
 */
#include "game/app/ZUNTStartLoading.h"

#include "engine/core/Run.h"
#include "engine/scene/SceneManager.h"

namespace gw {

void ZUNTStartLoading::Start() { Invoke("StartLoading", AnimationTime + 0.2f); }

void ZUNTStartLoading::StartLoading() { GetRun().Get<SceneManager>().LoadScene(SceneToLoad); }

}  // namespace gw
