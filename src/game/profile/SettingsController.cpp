/*
 * Turns the menu's button presses into screen visibility, listener volume and engine quality. Most
 * handlers play the click first and then show or hide one screen through Show, which passes over
 * references the scene left empty. The sound and quality choices also close the screen they were
 * made on.
 */
#include "game/profile/SettingsController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Run.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdInitializer.h"
#include "game/app/ZUNTApplication.h"
#include "game/profile/QualitySettingsDropDown.h"
#include "game/profile/SoundController.h"

namespace gw {

namespace {
constexpr Color White{1, 1, 1, 1};

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void SettingsController::Start() {
  Show(UserGuideButtons, false);
  HighlightSound(true);
}

void SettingsController::Click() { PlayClick(sound); }

// Both images are recoloured on each call, so the highlight moves and is not left on two at once:
// `on` gives the on image HighlightColor and the off image white, false the reverse.
void SettingsController::HighlightSound(bool on) {
  if (Graphic* g = SoundOnImage.Get()) g->color = on ? HighlightColor : White;
  if (Graphic* g = SoundOFFImage.Get()) g->color = on ? White : HighlightColor;
}

void SettingsController::ShowSettingsScreen() {
  Click();
  // Reads the screen's own flag, not its visibility in the hierarchy, so a hidden parent does not
  // upset the toggle.
  if (GameObject* s = SettingScreen.Get()) s->SetActive(!s->ActiveSelf());
}

void SettingsController::SoundSettingsButtonClick() {
  Click();
  Show(SoundScreen, true);
}

void SettingsController::CloseSoundSettings() {
  Click();
  Show(SoundScreen, false);
}

void SettingsController::QualitySettingsButtonClick() {
  Click();
  Show(QualityScreen, true);
}

void SettingsController::CloseQualitySettings() {
  Click();
  Show(QualityScreen, false);
}

void SettingsController::HelpButtonClick() {
  Click();
  Show(HelpScreen, true);
}

void SettingsController::ShowHelp() { HelpButtonClick(); }

void SettingsController::CloseHelpDialog() {
  Click();
  Show(HelpScreen, false);
}

void SettingsController::CloseHelp() { CloseHelpDialog(); }

void SettingsController::ShowUserGuide() { Show(UserGuideButtons, true); }

void SettingsController::CloseUserGuide() {
  Click();
  Show(UserGuideButtons, false);
}

void SettingsController::SoundOn() {
  Click();
  AudioListener::SetVolume(GetWorld(), 1);
  Show(SoundScreen, false);
  HighlightSound(true);
}

void SettingsController::SoundOff() {
  Click();
  AudioListener::SetVolume(GetWorld(), 0);
  Show(SoundScreen, false);
  HighlightSound(false);
}

void SettingsController::SetQualitySettings(int choice) {
  Click();
  static constexpr int Levels[] = {QualityLevels::Simple, QualityLevels::Beautiful,
                                   QualityLevels::Fantastic};
  // The bound keeps the index inside Levels: 2 picks Fantastic, while 3 or -1 leaves the quality
  // alone but still clicks and closes the screen.
  if (choice >= 0 && choice < 3) {
    QualityLevels::EnsureNamed();
    GetRun().Get<AppServices>().SetQualityLevel(Levels[choice]);
  }
  Show(QualityScreen, false);
}

// Unlike most handlers here, this one plays no click.
void SettingsController::PlayClicked() {
  ZUNTApplication::LoadLevel("LevelSelection");
  AdInitializer::ShowStartButtonPressAdd();
}

void SettingsController::closeSettings() {
  Click();
  // Hides the object this controller sits on, which is not necessarily SettingScreen.
  GetGameObject().SetActive(false);
}

}  // namespace gw
