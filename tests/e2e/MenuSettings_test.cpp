// The settings panel end to end: what the player sets stays set in the next scene and after
// a relaunch on the same data directory; the three-way quality choice does not.

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/platform/AppServices.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

class MenuSettings : public GameFixture {
 protected:
  void OpenSettings() {
    Do("wait 1.5");
    Do("expect scene MainMenu");
    Do("click Canvas/SettingsButton");
  }
  float Mixer(const char* parameter) {
    float db = 1;
    EXPECT_TRUE(AudioMixers::Shared("Master")->GetFloat(parameter, db)) << parameter;
    return db;
  }
};

TEST_F(MenuSettings, SoundOffCarriesIntoTheNextSceneAndSavedSettingsSurviveARelaunch) {
  Start();
  OpenSettings();
  Do("click Canvas/SettingScreen/SoundButton");
  Do("click Canvas/SettingScreen/SoundScreen/SoundOff");
  Do("click Canvas/SettingScreen/QualityButton");
  Do("click Canvas/SettingScreen/QualityScreen/Beautiful");
  EXPECT_EQ(AppServices::Current().GetQualityLevel(), 3);
  Do("pick Canvas/SettingScreen/QualityDropDown 2");
  Do("click Canvas/SettingScreen/VolumesToggle");
  Do("frames 1");
  Do("slide Canvas/SettingScreen/VolumeRows/MusicSlider -25");
  Do("slide Canvas/SettingScreen/VolumeRows/EffectsSlider -8");
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -25.0f);
  Do("click Canvas/SettingScreen/CloseButton");
  Do("click Canvas/StartButton");
  Do("wait 2.5");
  Do("expect scene LevelSelection");
  EXPECT_EQ(AudioListener::Volume(), 0.0f) << "sound off lasts for the run";
  Stop();

  Start();  // the next launch: the saved choices come back, the run-long ones do not
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
  Do("wait 1.5");
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -25.0f) << "applied before the panel is opened";
  EXPECT_FLOAT_EQ(Mixer("EffectsVolume"), -8.0f);
  Do("click Canvas/SettingsButton");
  Do("frames 1");
  Do("expect stored QualityLevel 2");
  Do("expect text Canvas/SettingScreen/QualityDropDown/Caption \"Good\"");
  EXPECT_EQ(AppServices::Current().GetQualityLevel(), 2);
  Do("click Canvas/SettingScreen/VolumesToggle");
  Do("frames 1");
  Do("expect text Canvas/SettingScreen/VolumeRows/MusicValue \"-25 dB\"");
  Do("expect text Canvas/SettingScreen/VolumeRows/EffectsValue \"-8 dB\"");
}

TEST_F(MenuSettings, YesOnTheMainMenuExitDialogEndsTheRunWithTheStoreWritten) {
  Start();
  OpenSettings();
  Do("pick Canvas/SettingScreen/QualityDropDown 5");
  Do("click Canvas/SettingScreen/CloseButton");
  Do("click Canvas/ExitButton");
  Do("frames 2");
  Do("expect log \"Exit Dialogue\"");
  Do("click \"MainMenuExitDialogue(Clone)/Yes\"");
  Do("frames 1");
  EXPECT_TRUE(GetRun().QuitRequested());
  EXPECT_FLOAT_EQ(GetRun().GetTime().timeScale, 1.0f);
  Stop();
  Start();
  Do("expect stored QualityLevel 5");
}

}  // namespace
}  // namespace gw
