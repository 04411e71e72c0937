#pragma once
// Reads the advertisement settings document and the brand document into plain values, checking
// their shape before anything is applied, so that a refused document changes nothing.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ads/AdsXmlDocument.h"
#include "game/ads/AdvertisementEvent.h"
#include "game/ads/ApplicationBrand.h"

namespace gw {

// What one advertisement settings document says, in the order it is applied.
struct AdsSettingsValues {
  struct IdSection {
    std::string network;                                   // the section's "Name"
    std::vector<std::pair<std::string, std::string>> ids;  // key, value; in document order
  };
  struct UpdateDialogue {
    int skipCount = 0;
    std::string text;
    float version = 0.0f;
  };
  struct InformationDialogue {
    std::string text;
    std::string heading;
    float version = 0.0f;
  };
  struct PrivacyDialogue {
    std::string text;
    std::string url;
  };

  std::string brandName;
  std::optional<float> adShowDelay;
  std::optional<float> delayPerIcon;
  std::vector<IconAd> icons;
  std::vector<AdvertisementEvent> events;
  std::vector<AdvertisementType> failureStack;
  std::vector<IdSection> idSections;
  std::optional<UpdateDialogue> update;
  std::optional<InformationDialogue> information;
  std::optional<PrivacyDialogue> privacy;
  // Tolerated faults (a missing "SkipCount", a number that is not one), logged when applied.
  std::vector<std::string> problems;
};

// Reads `document` into `values`, reusing the storage of the events already there (they are
// overwritten; pass the events of an earlier document to spare the allocations). False, with
// `error` saying which
// element is wrong, when the document's shape is refused: an "Advertisement" without any
// "AdvertisementType", an "AdvertisementType" without a "Percentage", a "Percentage" that is
// not a whole number from 0 up, or the weights of one event adding up past 2147483647. The
// empty document reads as a document without elements.
bool ReadAdsSettings(const AdsXmlDocument& document, AdsSettingsValues& values, std::string& error);

// The failure stack used when a document has none.
std::vector<AdvertisementType> DefaultFailureStack();

// Finds the brand named `brandName` in the first "Brands" element of `document`; false (and
// `brand` untouched) when there is none. An empty name matches no brand.
bool ReadBrand(const AdsXmlDocument& document, std::string_view brandName, ApplicationBrand& brand);

}  // namespace gw
