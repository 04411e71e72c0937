/*
 * Each component begins its work in Start: two switch scene objects, and two change the scene, one
 * by storing a target name and one by reading it back.
 */
#include "game/app/SceneHelpers.h"

#include "engine/core/Run.h"
#include "engine/scene/SceneManager.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/ZUNTApplication.h"

namespace gw {

void FirstTimeSceneLoad::Start() {
  const std::string& key = GetRun().Get<SceneManager>().ActiveSceneName();
  Prefs& store = SavedProgress(GetRun());
  GameObject* shown = OnLoad.Get();
  // The key's presence decides, not its value, so the 1 written below is just a marker.
  if (store.HasKey(key)) {
    if (shown) shown->SetActive(false);
  } else {
    if (shown) shown->SetActive(true);
    store.SetInt(key, 1);
  }
}

void ShowAfterDelay::Start() { Invoke("Show", Delay); }

void ShowAfterDelay::Show() {
  if (GameObject* t = Target.Get()) t->SetActive(true);
}

void ActivateGamePlay::Start() { ZUNTApplication::LoadLevel("Gameplay"); }

void ZUNTInGameLoading::Start() {
  // Goes straight to SceneManager, since LoadLevel would open a loading scene again.
  GetRun().Get<SceneManager>().LoadScene(
      SavedProgress(GetRun()).GetString(keys::ZUNTSceneToLoadName));
}

}  // namespace gw
