/*
 * Changes scene by leaving the target's name in the saved-progress store and opening a loading
 * scene, so the name outlives the scene that asked for it.
 */
#include "game/app/ZUNTApplication.h"

#include "engine/core/Run.h"
#include "engine/scene/SceneManager.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

namespace {
// Held by the run, so the count carries across scene changes.
struct ApplicationState {
  int mainMenuDisplayCount = 0;
};
}  // namespace

void ZUNTApplication::LoadLevel(std::string_view name) {
  // The name has to be stored before the loading scene opens and needs it.
  SavedProgress().SetString(keys::ZUNTSceneToLoadName, name);
  Run::Current().Get<SceneManager>().LoadScene("ZUNTInGameLoadingAnimated");
}

int& ZUNTApplication::MainMenuDisplayCount() {
  return Run::Current().Get<ApplicationState>().mainMenuDisplayCount;
}

}  // namespace gw

namespace gw {

void SceneLink::SelectLevel(int level) {
  SavedProgress().SetInt(keys::SelectedLevel, level);
  ZUNTApplication::LoadLevel("GamePlay");
}

}  // namespace gw
