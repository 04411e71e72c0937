#pragma once
// The main menu's settings panel: the sound switch, the three-way quality choice, help and
// the user guide. The switch and the quality choice last for the run only (the saved
// quality is the drop-down's, QualitySettingsDropDown).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace gw {

class Graphic;
class SoundController;

class SettingsController : public Behaviour {
 public:
  // The highlight of the chosen sound image: (231, 196, 3) out of 255.
  static constexpr Color HighlightColor{0.90588236f, 0.76862746f, 0.011764706f, 1.0f};

  Ref<GameObject> UserGuideButtons;
  Ref<GameObject> Logo;
  Ref<SoundController> sound;
  Ref<GameObject> SettingScreen;
  Ref<GameObject> HelpScreen;
  Ref<GameObject> SoundScreen;
  Ref<GameObject> QualityScreen;
  Ref<Graphic> SoundOnImage;
  Ref<Graphic> SoundOFFImage;
  Ref<GameObject> WelcomeScreen;

  // Hides the user guide and highlights the sound-on image, whatever the volume is.
  void Start() override;

  void ShowSettingsScreen();  // toggles the settings screen
  void SoundSettingsButtonClick();
  void CloseSoundSettings();
  void QualitySettingsButtonClick();
  void CloseQualitySettings();
  void HelpButtonClick();
  void ShowHelp();
  void CloseHelpDialog();
  void CloseHelp();
  void ShowUserGuide();  // no click sound
  void CloseUserGuide();
  // The run's listener volume: 1 or 0, for every scene after this one too.
  void SoundOn();
  void SoundOff();
  // 0 Simple, 1 Beautiful, 2 Fantastic (engine levels 0, 3, 5); other choices change nothing.
  void SetQualitySettings(int choice);
  void PlayClicked();
  void closeSettings();

 private:
  void Click();
  void HighlightSound(bool on);
};

}  // namespace gw
