// The advertisement settings document loader on arbitrary input: it must refuse or apply it,
// never crash, and an applied document must leave a consistent model.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/ads/AdvertisementHandler.h"

using namespace gw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RegisterOnce();
  Run run;  // no sinks: the loader's messages go nowhere
  fuzz::WithoutFiles(run);
  AdvertisementHandler& handler = AdvertisementHandler::GetInstance();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool applied =
      handler.LoadAdsSettingsFromXMLDocument(AdvertisementHandler::ReadFileFromXMLData(text));

  fuzz::Check(!handler.FailureStack.empty());
  if (!applied) fuzz::Check(handler.AdEvents.empty());
  for (const AdvertisementEvent& event : handler.AdEvents) {
    fuzz::Check(!event.Advertisements.empty());
    int32_t end = 0;
    for (const AdvertisementInfo& info : event.Advertisements) {
      fuzz::Check(info.Percentage >= 0 && info.RandomRangeStart == end);
      fuzz::Check(info.RandomRangeEnd - info.RandomRangeStart == info.Percentage);
      end = info.RandomRangeEnd;
    }
    fuzz::Check(event.MaximumPercentage == end);
  }
  for (int type = 0; type <= 10; ++type) {
    const auto eventType = static_cast<AdvertisementEventType>(type);
    handler.TestExistanceIconAdAtAdEvent(eventType);
    handler.GetAdTypeToShowAtAdEvent(eventType);
  }
  return 0;
}
