/*
 * Gives the ad enums their text names and lays out the weights of an event as consecutive ranges.
 */
#include "game/ads/AdvertisementEvent.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gw {

// The switch has no default label, so a compiler can warn when a new enumerator is left out.
const char* AdvertisementEventTypeName(AdvertisementEventType type) {
  switch (type) {
    case AdvertisementEventType::Default:
      return "Default";
    case AdvertisementEventType::GameStart:
      return "GameStart";
    case AdvertisementEventType::PlayButtonPress:
      return "PlayButtonPress";
    case AdvertisementEventType::SelectionScene:
      return "SelectionScene";
    case AdvertisementEventType::GameplayStart:
      return "GameplayStart";
    case AdvertisementEventType::GamePause:
      return "GamePause";
    case AdvertisementEventType::GameComplete:
      return "GameComplete";
    case AdvertisementEventType::GameFail:
      return "GameFail";
    case AdvertisementEventType::GameplayHome:
      return "GameplayHome";
    case AdvertisementEventType::MainMenuExitDialogue:
      return "MainMenuExitDialogue";
    case AdvertisementEventType::GameplayExitDialogue:
      return "GameplayExitDialogue";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "Default";
}

const char* AdvertisementTypeName(AdvertisementType type) {
  switch (type) {
    case AdvertisementType::NONE:
      return "NONE";
    case AdvertisementType::Admob:
      return "Admob";
    case AdvertisementType::Chartboost:
      return "Chartboost";
    case AdvertisementType::UnityAd:
      return "UnityAd";
    case AdvertisementType::AppLovin:
      return "AppLovin";
    case AdvertisementType::AdColony:
      return "AdColony";
    case AdvertisementType::Vungle:
      return "Vungle";
    case AdvertisementType::IconAd:
      return "IconAd";
  }
  return "NONE";
}

void AdvertisementEvent::RefreshRanges() {
  // Saturates instead of overflowing for events built by code; documents cannot get there.
  constexpr int64_t Max = std::numeric_limits<int32_t>::max();
  // Weights 70 and 30 become [0, 70) and [70, 100), with MaximumPercentage 100. A weight of 0
  // gives an empty range that no number falls into; an event without entries ends with maximum 0.
  int64_t end = 0;
  for (AdvertisementInfo& info : Advertisements) {
    info.RandomRangeStart = static_cast<int32_t>(end);
    // The sum is formed in 64 bits, so it cannot overflow before the clamp. Once the end reaches
    // 2147483647, later positive weights get empty ranges.
    end = std::clamp<int64_t>(end + info.Percentage, 0, Max);
    info.RandomRangeEnd = static_cast<int32_t>(end);
  }
  MaximumPercentage = static_cast<int32_t>(end);
}

}  // namespace gw
