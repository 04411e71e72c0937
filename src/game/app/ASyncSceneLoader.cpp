/*
 * Drives the loading scene. A start helper passes a scene name to DemoSceneLoadAsync, which resets
 * the panels and starts LoadRoutine; that coroutine holds the loaded scene back for a second while
 * it moves the bar and the mask. The loader's Update writes the percentage from the same
 * operation_, and the fade panels change their own opacity frame by frame from two flags. The
 * remaining components pick the animated icon and label the level.
 */
#include "game/app/ASyncSceneLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

// ---- HDK_UIFade ----------------------------------------------------------------------------

void HDK_UIFade::Start() { group_ = Ref<CanvasGroup>(GetComponent<CanvasGroup>()); }

// LoadRoutine can ask for the group before this panel's Start has filled group_, hence the direct
// lookup.
CanvasGroup* HDK_UIFade::Group() const {
  return group_ ? group_.Get() : GetComponent<CanvasGroup>();
}

void HDK_UIFade::Update() {
  CanvasGroup* g = group_.Get();
  if (!g) return;
  float dt = GetRun().GetTime().deltaTime;
  // TextIn wins when both flags are set. At 1.5 per second a full fade takes about 0.67 s, and the
  // clamp keeps alpha within 0 to 1.
  if (TextIn)
    g->alpha = std::min(1.0f, g->alpha + dt * FadeSpeed);
  else if (TextOut)
    g->alpha = std::max(0.0f, g->alpha - dt * FadeSpeed);
}

void HDK_UIFade::FadeIn() {
  TextIn = true;
  TextOut = false;
}

void HDK_UIFade::FadeOut() {
  TextOut = true;
  TextIn = false;
}

// ---- ASyncSceneLoader ----------------------------------------------------------------------

void ASyncSceneLoader::DemoSceneLoadAsync(std::string scene) {
  if (Text* t = LoadingPercentage.Get()) t->text = "0";
  if (HDK_UIFade* screen = LoadingScreen.Get()) screen->GetGameObject().SetActive(true);
  // Set before the fades and the one-second hold begin, since both are measured on the run's game
  // time.
  GetRun().GetTime().timeScale = 1.0f;
  if (HDK_UIFade* black = BlackGui.Get()) black->FadeOut();
  StartSequence(LoadRoutine(std::move(scene)));
}

Sequence ASyncSceneLoader::LoadRoutine(std::string scene) {
  if (HDK_UIFade* screen = LoadingScreen.Get()) {
    // Lets the panel catch presses at once, while it is still nearly transparent.
    if (CanvasGroup* g = screen->Group()) g->blocksRaycasts = true;
    screen->FadeIn();
  }
  // The load starts at once, so the bar and the percentage move while the panel fades in;
  // the scene is let in only after the fade's second, as if the load had waited for it.
  // An unknown scene is logged by the scene manager; the loading scene then stays open.
  operation_ = GetRun().Get<SceneManager>().LoadSceneAsync(scene);
  if (!operation_) co_return;
  // Must come before the first co_await, or the scene could open ahead of the fade.
  operation_->allowSceneActivation = false;
  const double openAt = GetRun().GetTime().time + 1.0;
  while (!operation_->IsDone()) {
    if (GetRun().GetTime().time >= openAt) operation_->allowSceneActivation = true;
    // A progress of 0.9 counts as loaded in the exit test below, so the added 0.1 makes the bar
    // full at that point: 0.9 shows as 1.0.
    float shown = operation_->Progress() + 0.1f;
    if (Image* bar = LoadingScaleImage.Get()) bar->fillAmount = shown;
    if (Image* mask = LoadingTextMaskImage.Get()) {
      Transform& t = mask->GetTransform();
      Vec3 s = t.LocalScale();
      t.SetLocalScale({shown, s.y, s.z});
    }
    // Ends once the load is ready and permitted to open, without waiting for IsDone.
    if (operation_->Progress() >= 0.9f && operation_->allowSceneActivation) co_return;
    co_await NextFrame{};
  }
}

void ASyncSceneLoader::Update() {
  if (!operation_ || operation_->Failed()) return;
  // The text leaves out the bar's extra 0.1 and drops decimals: progress 0.5 reads 50 while the
  // bar stands at 0.6.
  if (Text* t = LoadingPercentage.Get())
    t->text = std::to_string(static_cast<int>(operation_->Progress() * 100.0f));
}

// ---- start helpers -------------------------------------------------------------------------

void LoadCustomSceneOnStart::Start() {
  if (ASyncSceneLoader* l = Loader.Get())
    l->DemoSceneLoadAsync(SavedProgress(GetRun()).GetString(keys::ZUNTSceneToLoadName));
}

void LoadCustomSceneOnStartWithSceneName::Start() {
  if (ASyncSceneLoader* l = Loader.Get()) l->DemoSceneLoadAsync(SceneName);
}

// ---- LoadingAnimationSelector --------------------------------------------------------------

std::vector<GameObject*> LoadingAnimationSelector::Icons() const {
  // Looks at direct children only and keeps their order, which is what LoadedAnimationIndex counts
  // in.
  std::vector<GameObject*> out;
  for (Transform* c : GetTransform().Children())
    if (c->GetGameObject().CompareTag("AnimatedIcon")) out.push_back(&c->GetGameObject());
  return out;
}

void LoadingAnimationSelector::Update() {
  std::vector<GameObject*> icons = Icons();
  names.clear();
  for (GameObject* icon : icons) names.push_back(icon->Name());
  // An index outside the list matches nothing and hides every icon.
  for (size_t i = 0; i < icons.size(); ++i)
    icons[i]->SetActive(static_cast<int>(i) == LoadedAnimationIndex);
  // Logged each frame until Finalize leaves a single icon.
  if (names.size() > 1) Log::Error("Havent Finalized Loading Screen Animation Yet !!");
}

int LoadingAnimationSelector::GetLength() const { return static_cast<int>(Icons().size()); }

void LoadingAnimationSelector::Finalize() {
  std::vector<GameObject*> icons = Icons();
  // Icons() returned its own list, so destroying children does not disturb this loop.
  for (size_t i = 0; i < icons.size(); ++i)
    if (static_cast<int>(i) != LoadedAnimationIndex) GetWorld().DestroyImmediate(*icons[i]);
}

// ---- RefreshLevelNoOnStart -----------------------------------------------------------------

void RefreshLevelNoOnStart::Start() {
  if (Text* t = GetComponent<Text>()) {
    Prefs& store = SavedProgress(GetRun());
    t->text = LevelPrefix + std::to_string(SavedIndex(store, keys::SelectedLevel,
                                                      SavedCount(store, keys::TotalLevels)));
  }
}

}  // namespace gw
