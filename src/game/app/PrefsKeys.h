#pragma once
// Every key of the saved-progress store, spelled once. Keys built at run time are plain
// concatenations with no separator ("Tools" + 3 is "Tools3").

#include <string>
#include <string_view>

namespace gw::keys {

// Progress, levels and scene changes
inline constexpr std::string_view ZUNTSceneToLoadName = "ZUNTSceneToLoadName";
inline constexpr std::string_view SelectedLevel = "SelectedLevel";
inline constexpr std::string_view UnlockedLevelsCount = "UnlockedLevelsCount";
inline constexpr std::string_view TotalLevels = "TotalLevels";
inline constexpr std::string_view IsFirstTime = "IsFirstTime";
inline constexpr std::string_view ModeSelection = "ModeSelection";
inline constexpr std::string_view onceApeared = "onceApeared";
inline constexpr std::string_view UnlockedLevelsCountTraining = "UnlockedLevelsCountTraining";
// The first visit of a scene is stored under the scene's own name (FirstTimeSceneLoad).

// Training modes
inline constexpr std::string_view SelectedExcTrainingLevel = "SelectedExcTrainingLevel";
inline constexpr std::string_view SelectedTruckTrainingLevel = "SelectedTruckTrainingLevel";
inline constexpr std::string_view UnlockedLevelsCountExcTraining = "UnlockedLevelsCountExcTraining";
inline constexpr std::string_view UnlockedLevelsCountTruckTraining =
    "UnlockedLevelsCountTruckTraining";
inline constexpr std::string_view TotalExcTrainingLevels = "TotalExcTrainingLevels";
inline constexpr std::string_view TotalTruckTrainingLevels = "TotalTruckTrainingLevels";
inline constexpr std::string_view SelectedVehicleNum = "SelectedVehicleNum";
inline constexpr std::string_view HasHandPickedUp = "HasHandPickedUp";
inline constexpr std::string_view HasHandDropedDown = "HasHandDropedDown";

// Farming mode
inline constexpr std::string_view LevelNo = "LevelNo";
inline constexpr std::string_view ToolsPrefix = "Tools";
inline std::string Tools(int index) { return std::string(ToolsPrefix) + std::to_string(index); }

// Profile, rewards, coins, settings
inline constexpr std::string_view TotalCoins = "TotalCoins";
inline constexpr std::string_view TotalDiamonds = "TotalDiamonds";
inline constexpr std::string_view LastSavedTime = "LastSavedTime";
inline constexpr std::string_view NextDailyRewardToShowIndex = "NextDailyRewardToShowIndex";
inline constexpr std::string_view DailyRewardToShowNow = "DailyRewardToShowNow";
// How many of a catalogue product the player owns: "ProductCount" + the product's id.
inline constexpr std::string_view ProductCountPrefix = "ProductCount";
inline std::string ProductCount(int id) {
  return std::string(ProductCountPrefix) + std::to_string(id);
}
inline constexpr std::string_view CompanyName = "CompanyName";
inline constexpr std::string_view DriverName = "DriverName";
inline constexpr std::string_view SelectedAvatar = "SelectedAvatar";
inline constexpr std::string_view SelectedLogo = "SelectedLogo";
// Colour prefixes; a channel key is prefix + "R", "G", "B" or "A".
inline constexpr std::string_view MainColor = "MainColor";
inline constexpr std::string_view SecondaryColor = "SecondaryColor";
inline constexpr std::string_view TextColor = "TextColor";
inline constexpr std::string_view SecondaryTextColor = "SecondaryTextColor";
inline std::string ColorChannel(std::string_view prefix, char channel) {
  return std::string(prefix) + channel;
}
inline constexpr std::string_view BackgroundMusicVolume = "BackgroundMusicVolume";
inline constexpr std::string_view EffectsVolume = "EffectsVolume";
inline constexpr std::string_view QualityLevel = "QualityLevel";
inline constexpr std::string_view IsGameStarted = "IsGameStarted";
// A tutorial done or skipped (TutorialManager): "TutorialShown" + the tutorial's name.
inline constexpr std::string_view TutorialShownPrefix = "TutorialShown";
inline std::string TutorialShown(std::string_view tutorial) {
  return std::string(TutorialShownPrefix) + std::string(tutorial);
}
inline constexpr std::string_view ImageName = "ImageName";

// Advertising, rating and app dialogs
inline constexpr std::string_view SkipCountSuffix = "SkipCount";
// Per ad event: the event's name + "SkipCount".
inline std::string SkipCount(std::string_view eventName) {
  return std::string(eventName) + std::string(SkipCountSuffix);
}
inline constexpr std::string_view UpdateDialogueSkip = "UpdateDialogueSkip";
inline constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
inline constexpr std::string_view InformationVersionPrefix = "InformationVersion";
// "InformationVersion" + the version in its default text form (1.5 -> "1.5", 2.0 -> "2").
std::string InformationVersion(float version);
inline constexpr std::string_view RatingSystemDisabled = "RatingSystemDisabled";
inline constexpr std::string_view LaunchedCount = "LaunchedCount";
inline constexpr std::string_view LastLaunchTime = "LastLaunchTime";
inline constexpr std::string_view DayBasedRatingTimeStart = "DayBasedRatingTimeStart";
inline constexpr std::string_view DayBasedRatingRemindMeLatterStarted =
    "DayBasedRatingRemindMeLatterStarted";
inline constexpr std::string_view LaunchCountRemindMeLatterStarted =
    "LaunchCountRemindMeLatterStarted";
// Rating events are counted under their own names ("GameStart", "GameComplete", ...).

}  // namespace gw::keys
