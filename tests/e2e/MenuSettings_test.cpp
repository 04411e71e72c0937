// The settings panel end to end: what the player sets stays set in the next scene and after
// a relaunch on the same data directory; the three-way quality choice does not.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Prefs.h"
#include "game/app/PrefsKeys.h"
#include "game/profile/SoundController.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

class MenuSettings : public GameFixture {
 protected:
  void OpenSettings() {
    Do("wait 1.5");
    CloseDailyReward();
    NameCompany();
    Do("expect scene MainMenu");
    Do("click Canvas/SettingsButton");
  }
  float Mixer(const char* parameter) {
    float db = 1;
    EXPECT_TRUE(AudioMixers::Shared(GetRun().GetWorld(), "Master")->GetFloat(parameter, db))
        << parameter;
    return db;
  }
  // The scene's click player (on "Menu").
  AudioSource& Click() {
    GameObject* menu = GetRun().GetWorld().FindPath("Menu");
    SoundController* sounds = menu ? menu->GetComponent<SoundController>() : nullptr;
    AudioSource* click = sounds ? sounds->ButtonAudioSource.Get() : nullptr;
    if (!click) throw std::runtime_error("no click player on Menu");
    return *click;
  }
};

TEST_F(MenuSettings, SoundOffCarriesIntoTheNextSceneAndSavedSettingsSurviveARelaunch) {
  Start();
  OpenSettings();
  Do("click Canvas/SettingScreen/SoundButton");
  Do("click Canvas/SettingScreen/SoundScreen/SoundOff");
  Do("click Canvas/SettingScreen/QualityButton");
  Do("click Canvas/SettingScreen/QualityScreen/Beautiful");
  EXPECT_EQ(GetRun().Get<AppServices>().GetQualityLevel(), 3);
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
  EXPECT_EQ(AudioListener::Volume(GetRun().GetWorld()), 0.0f) << "sound off lasts for the run";
  Stop();

  Start();  // the next launch: the saved choices come back, the run-long ones do not
  EXPECT_EQ(AudioListener::Volume(GetRun().GetWorld()), 1.0f);
  Do("wait 1.5");
  CloseDailyReward();
  NameCompany();
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -25.0f) << "applied before the panel is opened";
  EXPECT_FLOAT_EQ(Mixer("EffectsVolume"), -8.0f);
  Do("click Canvas/SettingsButton");
  Do("frames 1");
  Do("expect stored QualityLevel 2");
  Do("expect text Canvas/SettingScreen/QualityDropDown/Caption \"Good\"");
  EXPECT_EQ(GetRun().Get<AppServices>().GetQualityLevel(), 2);
  Do("click Canvas/SettingScreen/VolumesToggle");
  Do("frames 1");
  Do("expect text Canvas/SettingScreen/VolumeRows/MusicValue \"-25 dB\"");
  Do("expect text Canvas/SettingScreen/VolumeRows/EffectsValue \"-8 dB\"");
}

// Controls whose click hides the panel they sit on at once: the guide's Close buttons, the
// settings Close, the unlock pop-up's and the rate-us Close. Each still clicks, and nothing
// tries to play a hidden player.
TEST_F(MenuSettings, ControlsThatHideTheirOwnPanelStillClick) {
  Start();
  OpenSettings();
  Do("click Canvas/SettingScreen/UserGuideButton");
  Do("click Canvas/SettingScreen/UserGuideButtons/DrivingGuideButton");
  struct Step {
    const char* before;  // what brings the control up
    const char* click;
    const char* hidden;
  };
  const Step steps[] = {
      {"frames 1", "Canvas/SettingScreen/UserGuideButtons/DrivingGuide/Close",
       "Canvas/SettingScreen/UserGuideButtons/DrivingGuide"},
      {"frames 1", "Canvas/SettingScreen/UserGuideButtons/Close",
       "Canvas/SettingScreen/UserGuideButtons"},
      {"frames 1", "Canvas/SettingScreen/CloseButton", "Canvas/SettingScreen"},
      {"click Canvas/Modes/RoadConstructionLock", "Canvas/UnlockPopUp/Close", "Canvas/UnlockPopUp"},
      {"expect active Canvas/RateUsDialogue", "Canvas/RateUsDialogue/Close",
       "Canvas/RateUsDialogue"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.click);
    if (s.click == steps[3].click) {
      Do("click Canvas/StartButton");
      Do("wait 2.5");
      Do("expect scene LevelSelection");
    } else if (s.click == steps[4].click) {
      Do("key escape");  // back home: the menu's second opening asks for a rating
      Do("frames 2");
      Do("expect scene MainMenu");
    }
    Do(s.before);
    const int before = Click().PlayCount();
    Do(std::string("click ") + s.click);
    EXPECT_EQ(Click().PlayCount(), before + 1);
    EXPECT_TRUE(Click().IsPlaying());
    Do(std::string("expect inactive ") + s.hidden);
  }
  EXPECT_FALSE(Logged().Contains("Can not play a disabled audio source"));
}

// The saved quality is the engine's before the first frame is drawn, not only once the
// settings panel opens; a first start draws at level 1 and saves it; a level stored out of
// the list or as text reads as its nearest level or the default.
TEST_F(MenuSettings, TheSavedQualityHoldsFromTheStartBeforeAnyFrame) {
  struct Case {
    const char* name;
    int saved;  // -100: never saved; -200: saved as text
    int drawn, stored;
  };
  for (const Case& c : {Case{"none", -100, 1, 1}, Case{"0", 0, 0, 0}, Case{"5", 5, 5, 5},
                        Case{"9", 9, 5, 9}, Case{"text", -200, 1, -1}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(DataDir());
    {
      auto store = SavedGame();
      if (c.saved == -200)
        store->SetString(keys::QualityLevel, "high");
      else if (c.saved != -100)
        store->SetInt(keys::QualityLevel, c.saved);
    }
    Start();
    EXPECT_EQ(GetRun().Get<AppServices>().GetQualityLevel(), c.drawn);
    if (c.stored >= 0) Do("expect stored QualityLevel " + std::to_string(c.stored));
    Do("wait 1.5");
    Do("expect scene MainMenu");
    EXPECT_EQ(GetRun().Get<AppServices>().GetQualityLevel(), c.drawn) << "the menu keeps it";
    Stop();
  }
}

// The game as a process: Yes on the exit dialog ends the run (the lines after it never play)
// and the process leaves the store written, read back from its file.
TEST_F(MenuSettings, YesOnTheMainMenuExitDialogEndsTheRunWithTheStoreWritten) {
  const char* binary = std::getenv("GW_BINARY");
  if (!binary) GTEST_SKIP() << "GW_BINARY is not set";
  std::filesystem::create_directories(DataDir());
  const std::filesystem::path script = DataDir() / "quit.gw";
  std::ofstream(script)
      << "wait 1.5\n"
         "click DailyRewardDialogue(Clone)/Box/Close\n"
         "click Canvas/CompanyProfile/EditScreen/MainEditingInfo/CompanyNameField\n"
         "type Acme\n"
         "click Canvas/CompanyProfile/EditScreen/MainEditingInfo/DriverNameField\n"
         "type Jo\n"
         "click Canvas/CompanyProfile/EditScreen/MainEditingInfo/CloseButton\n"
         "click Canvas/SettingsButton\n"
         "pick Canvas/SettingScreen/QualityDropDown 5\n"
         "click Canvas/SettingScreen/CloseButton\n"
         "click Canvas/ExitButton\n"
         "frames 2\n"
         "expect log \"Exit Dialogue\"\n"
         "click \"MainMenuExitDialogue(Clone)/Yes\"\n"
         "frames 1\n"
         "expect scene NotAfterQuitting\n";
  const std::filesystem::path out = DataDir() / "out.log";
  const std::string command = "'" + std::string(binary) + "' --headless --script '" +
                              script.string() + "' --data-dir '" + DataDir().string() + "' > '" +
                              out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  const std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "quit before the last line\n"
                                                             << log;
  EXPECT_EQ(Prefs::Open(DataDir() / "prefs.sqlite3")->GetInt(keys::QualityLevel), 5) << log;
}

}  // namespace
}  // namespace gw
