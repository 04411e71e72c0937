// Saved progress as a new player's machine may hold it: odd values (below the range, the lowest
// integer, far too large, another kind, not a number) under every key the screens read as a
// count, index or level, and a damaged store file. The screens that read them open, and show
// the clamped values; a damaged store's salvaged progress is what the level list shows.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Selectable.h"
#include "game/app/PrefsKeys.h"
#include "support/GameFixture.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

class SavedValues : public GameFixture {
 protected:
  fs::path StoreFile() const { return DataDir() / "prefs.sqlite3"; }
  bool Clickable(const std::string& path) {
    GameObject* o = GetRun().GetWorld().FindPath(path);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->interactable;
  }
  float SliderValue(const std::string& path) {
    GameObject* o = GetRun().GetWorld().FindPath(path);
    Slider* s = o ? o->GetComponent<Slider>() : nullptr;
    return s ? s->value : std::numeric_limits<float>::quiet_NaN();
  }
};

TEST_F(SavedValues, OddCountsIndicesAndLevelsOpenTheScreensWithTheClampedValues) {
  constexpr int Lowest = std::numeric_limits<int>::min();
  struct Case {
    const char* name;
    std::function<void(Prefs&, std::string_view)> store;
    bool allOpen;  // the unlock counts read as far too large: every built level is open
    int quality;   // the level the drop-down shows
  };
  auto asInt = [](int v) { return [v](Prefs& p, std::string_view key) { p.SetInt(key, v); }; };
  const Case cases[] = {
      {"-1", asInt(-1), false, 0},
      {"the lowest integer", asInt(Lowest), false, 0},
      {"0", asInt(0), false, 0},
      {"far too large", asInt(1000000000), true, 5},
      {"text", [](Prefs& p, std::string_view key) { p.SetString(key, "many"); }, false, 1},
      {"NaN",
       [](Prefs& p, std::string_view key) {
         p.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
       },
       false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stop();
    fs::remove_all(DataDir());
    {
      auto store = SavedGame();
      for (std::string_view key :
           {keys::UnlockedLevelsCount, keys::UnlockedLevelsCountExcTraining,
            keys::UnlockedLevelsCountTruckTraining, keys::UnlockedLevelsCountTraining,
            keys::TotalLevels, keys::SelectedLevel, keys::QualityLevel, keys::BackgroundMusicVolume,
            keys::EffectsVolume})
        c.store(*store, key);
    }
    Start();
    // The settings: the saved quality level and both volumes.
    Do("wait 1.5");
    CloseDailyReward();
    NameCompany();
    Do("click Canvas/SettingsButton");
    Do("frames 1");
    EXPECT_EQ(GetRun().Get<AppServices>().GetQualityLevel(), c.quality);
    Do("click Canvas/SettingScreen/VolumesToggle");
    Do("frames 1");
    // Stored as another kind or not a number, a volume reads as full level, 0 dB.
    for (const char* slider : {"MusicSlider", "EffectsSlider"})
      EXPECT_EQ(SliderValue(std::string("Canvas/SettingScreen/VolumeRows/") + slider), 0.0f)
          << slider;
    Do("expect text Canvas/SettingScreen/VolumeRows/MusicValue \"0 dB\"");
    for (const char* parameter : {"MusicVolume", "EffectsVolume"}) {
      float db = 1;
      ASSERT_TRUE(AudioMixers::Shared(GetRun().GetWorld(), "Master")->GetFloat(parameter, db))
          << parameter;
      EXPECT_EQ(db, 0.0f) << parameter;
    }
    Do("click Canvas/SettingScreen/CloseButton");

    // The level list: level 0 open at least, the others as the count says.
    Do("click Canvas/StartButton");
    Do("wait 2.5");
    Do("expect scene LevelSelection");
    EXPECT_EQ(Clickable("Canvas/Modes/RoadConstructionButton"), c.allOpen);
    // A training count that large also says the next mode is unlocked, on a pop-up.
    if (c.allOpen) Do("click Canvas/UnlockPopUp/Close");
    Do("click Canvas/Modes/TrainConstructionButton");
    Do("wait 0.2");
    EXPECT_TRUE(Clickable("Canvas/LevelList/SimpleButtons/Level1"));
    EXPECT_EQ(Clickable("Canvas/LevelList/SimpleButtons/Level2"), c.allOpen);
    EXPECT_GE(GetGame().Store().GetInt(keys::UnlockedLevelsCount), 1) << "repaired";
    Do("key escape");
    Do("wait 2.5");
    // The lesson lists open too (past the rate-us prompt of the menu's second opening).
    Do("click Canvas/RateUsDialogue/Close");
    Do("click Canvas/StartButton");
    Do("wait 2.5");
    if (c.allOpen) Do("click Canvas/UnlockPopUp/Close");
    Do("click Canvas/Modes/TrainingButton");
    Do("wait 0.2");
    Do("expect active Canvas/TrainingPages/Page0/ExcavatorLessons");
    Do("click Canvas/TrainingPages/NextButton");
    Do("expect active Canvas/TrainingPages/Page1/TruckLessons");
    EXPECT_GE(GetGame().Store().GetInt(keys::UnlockedLevelsCountTruckTraining), 1);
  }
}

// The store of a player with five levels open, damaged as a cut copy or a failing disk leaves
// it: the level list shows what was salvaged.
TEST_F(SavedValues, TheLevelListShowsTheProgressSalvagedFromADamagedStore) {
  struct Case {
    const char* name;
    int filler;  // rows besides the progress, for a store of several pages
    void (*damage)(std::string& bytes);
  };
  const Case cases[] = {
      {"one byte cut", 0, [](std::string& bytes) { bytes.pop_back(); }},
      {"a page of other rows broken", 300,
       [](std::string& bytes) {
         // The last table leaf page (type 13) that holds filler only.
         for (size_t page = bytes.size() / 4096; page-- > 1;) {
           const std::string_view text(bytes.data() + page * 4096, 4096);
           if (text[0] == 13 && text.find("Filler") != std::string_view::npos &&
               text.find("Unlocked") == std::string_view::npos) {
             std::fill(bytes.begin() + static_cast<long>(page * 4096),
                       bytes.begin() + static_cast<long>((page + 1) * 4096), '\xab');
             return;
           }
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stop();
    fs::remove_all(DataDir());
    {
      auto store = SavedGame();
      store->SetInt(keys::UnlockedLevelsCount, 5);
      store->SetInt(keys::TotalCoins, 777);
      for (int i = 0; i < c.filler; ++i)
        store->SetString("Filler" + std::to_string(i), std::string(80, 'v'));
    }
    std::string bytes;
    {
      std::ifstream in(StoreFile(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    c.damage(bytes);
    std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << bytes;
    Start();
    EXPECT_TRUE(Logged().Contains("Prefs: the store file")) << "the damage is logged";
    Do("expect stored TotalCoins 777");
    ToLevelList(Mode::Construction);
    for (int level = 1; level <= 6; ++level)
      EXPECT_EQ(Clickable("Canvas/LevelList/SimpleButtons/Level" + std::to_string(level)),
                level <= 5)
          << level;
  }
}

}  // namespace
}  // namespace gw
