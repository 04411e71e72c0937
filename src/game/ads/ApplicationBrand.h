#pragma once
// The publisher brand an application belongs to, and the cross-promotion icons.

#include <string>

namespace gw {

// Links of the publisher brand: the more-apps page, the social pages and the AppLovin key.
struct ApplicationBrand {
  std::string BrandName;
  std::string MoreAppURL_Android;
  std::string MoreAppsURL_iOS;
  std::string FB_URL;
  std::string Twitter_URL;
  std::string GPlus_URL;
  std::string AppLovinAppID;

  bool operator==(const ApplicationBrand&) const = default;
};

// One cross-promotion icon: the image to show and the store page it opens.
struct IconAd {
  std::string IconURL;
  std::string PlayStoreURL;

  bool operator==(const IconAd&) const = default;
};

}  // namespace gw
