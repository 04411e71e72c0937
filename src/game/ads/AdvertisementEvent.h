#pragma once
// The in-memory model of the advertisement settings: for each named moment of the game, the ad
// networks that may show an ad there and their weights.

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

// Ad networks, as the settings document names them (any letter case).
enum class AdvertisementType {
  NONE = 0,
  Admob = 1,  // also every name the game does not know
  Chartboost = 2,
  UnityAd = 3,
  AppLovin = 4,
  AdColony = 5,
  Vungle = 6,
  IconAd = 7,
};

// The named moments at which screens raise an ad event.
enum class AdvertisementEventType {
  Default = 0,  // every name the game does not know; never raised
  GameStart = 1,
  PlayButtonPress = 2,
  SelectionScene = 3,
  GameplayStart = 4,
  GamePause = 5,
  GameComplete = 6,
  GameFail = 7,
  GameplayHome = 8,
  MainMenuExitDialogue = 9,
  GameplayExitDialogue = 10,
};

// The enumerator's own name ("GameComplete", "UnityAd").
const char* AdvertisementEventTypeName(AdvertisementEventType type);
const char* AdvertisementTypeName(AdvertisementType type);

// One network entry of an event. The range is [RandomRangeStart, RandomRangeEnd) on the
// event's weight line; see AdvertisementEvent::RefreshRanges.
struct AdvertisementInfo {
  AdvertisementType Type = AdvertisementType::NONE;
  std::string RawType;
  int32_t Percentage = 0;
  int32_t RandomRangeStart = 0;
  int32_t RandomRangeEnd = 0;
};

struct AdvertisementEvent {
  std::string RawName;
  AdvertisementEventType DefinedName = AdvertisementEventType::Default;
  std::vector<AdvertisementInfo> Advertisements;
  int32_t MaximumPercentage = 0;
  int32_t SkipCount = 0;

  // Lays the entries end to end in document order: each starts where the previous one ends
  // (the first at 0) and is Percentage long; MaximumPercentage is where the last one ends.
  // Documents with negative weights or weights adding up past 32 bits are refused.
  void RefreshRanges();
};

}  // namespace gw
