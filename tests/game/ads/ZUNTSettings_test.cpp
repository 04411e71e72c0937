// The "ZUNT Ids" resource and the files shipped with the game.

#include "game/ads/ZUNTSettings.h"

#include <gtest/gtest.h>

#include "game/ads/AdsFixture.h"
#include "game/ads/AdvertisementHandler.h"

namespace gw {
namespace {

// Reads the ad settings through their static getters with no resource, with a malformed one and
// with the one shipped with the game. The last case also brings up the AdvertisementHandler on the
// shipped assets and compares its local settings copy with the original.
class ZUNTSettingsTest : public AdsFixture {};

TEST_F(ZUNTSettingsTest, MissingOrMalformedResourceGivesTheDefaults) {
  EXPECT_EQ(ZUNTSettings::getANDROID_PACKAGE(), ZUNTSettings().ANDROID_PACKAGE);
  EXPECT_FLOAT_EQ(ZUNTSettings::getAD_SHOW_DELAY(), 60.0f);
  // A missing resource is a normal state and logs nothing, unlike the malformed one below.
  EXPECT_TRUE(log_->Entries().empty());

  WriteFile(dir_ / "assets" / "settings" / "ZUNT Ids.yaml",
            "ANDROID_PACKAGE: a.b\nAD_SHOW_DELAY: soon\n");
  // The getters were already used in this run, so a new run is started to read the file just
  // written.
  Relaunch();
  // The package name in the file is readable, yet the default is returned: one bad value discards
  // the whole record.
  EXPECT_EQ(ZUNTSettings::getANDROID_PACKAGE(), ZUNTSettings().ANDROID_PACKAGE);
  EXPECT_TRUE(log_->Contains("ZUNT Ids settings are malformed"));
}

TEST_F(ZUNTSettingsTest, ShippedResourceAndSettingsCopyLoad) {
  run_->Get<Files>().SetApplicationDataPath(std::filesystem::path(GW_SOURCE_DIR) / "assets");
  EXPECT_EQ(ZUNTSettings::getANDROID_PACKAGE(), "com.groundwork.machines");
  EXPECT_EQ(ZUNTSettings::getBrand().BrandName, "Groundwork");
  EXPECT_EQ(ZUNTSettings::getSETTINGS_SERVER_URL(), "");
  AdvertisementHandler& h = AdvertisementHandler::GetInstance();
  EXPECT_EQ(h.AdEvents.size(), 6u);
  EXPECT_EQ(h.ApplicationBrandNameSTR, "Groundwork");
  EXPECT_EQ(h.FailureStack.size(), 5u);
  EXPECT_TRUE(log_->Entries().empty()) << log_->Entries()[0].text;
  EXPECT_EQ(ReadFile(h.GetAdSettingsPersistanceSotorageLocalFilePath()),
            ReadFile(h.GetAdSettingsAssetsFilePath()));
}

}  // namespace
}  // namespace gw
