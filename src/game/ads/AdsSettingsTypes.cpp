/*
 * Registers by name the values that the ad settings are made of: two enums, three records and the
 * storage path class. Each string is paired with an enumerator or a member pointer, so text and
 * code meet only in these tables. The enum names are also spelled out in the switches of
 * AdvertisementEvent.cpp and, in lowercase, in the name matching of AdvertisementHandler.cpp, and
 * the three places have to agree.
 */
#include "engine/reflect/Registry.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/AdvertisementEvent.h"
#include "game/ads/ApplicationBrand.h"
#include "game/ads/PersistanceStoragePath.h"
#include "game/ads/ZUNTSettings.h"

namespace gw {

void RegisterAdsSettingsTypes(Registry& r) {
  using T = AdvertisementType;
  // A new network needs an entry here, a case in AdvertisementTypeName and a match in
  // AdvertisementHandler::GetAdType; without the last, documents naming it would read as Admob.
  r.Enum<AdvertisementType>("AdvertisementType", {{"NONE", T::NONE},
                                                  {"Admob", T::Admob},
                                                  {"Chartboost", T::Chartboost},
                                                  {"UnityAd", T::UnityAd},
                                                  {"AppLovin", T::AppLovin},
                                                  {"AdColony", T::AdColony},
                                                  {"Vungle", T::Vungle},
                                                  {"IconAd", T::IconAd}});
  using E = AdvertisementEventType;
  // A new event needs an entry here, a case in AdvertisementEventTypeName and a match in
  // AdvertisementHandler::GetAdEventType; without the last, its name reads as Default.
  r.Enum<AdvertisementEventType>("AdvertisementEventType",
                                 {{"Default", E::Default},
                                  {"GameStart", E::GameStart},
                                  {"PlayButtonPress", E::PlayButtonPress},
                                  {"SelectionScene", E::SelectionScene},
                                  {"GameplayStart", E::GameplayStart},
                                  {"GamePause", E::GamePause},
                                  {"GameComplete", E::GameComplete},
                                  {"GameFail", E::GameFail},
                                  {"GameplayHome", E::GameplayHome},
                                  {"MainMenuExitDialogue", E::MainMenuExitDialogue},
                                  {"GameplayExitDialogue", E::GameplayExitDialogue}});

  // The two store fields are spelled differently, "MoreAppURL_Android" but "MoreAppsURL_iOS"; each
  // string follows its member exactly.
  r.Record<ApplicationBrand>("ApplicationBrand")
      .Field("BrandName", &ApplicationBrand::BrandName)
      .Field("MoreAppURL_Android", &ApplicationBrand::MoreAppURL_Android)
      .Field("MoreAppsURL_iOS", &ApplicationBrand::MoreAppsURL_iOS)
      .Field("FB_URL", &ApplicationBrand::FB_URL)
      .Field("Twitter_URL", &ApplicationBrand::Twitter_URL)
      .Field("GPlus_URL", &ApplicationBrand::GPlus_URL)
      .Field("AppLovinAppID", &ApplicationBrand::AppLovinAppID);
  r.Record<IconAd>("IconAd")
      .Field("IconURL", &IconAd::IconURL)
      .Field("PlayStoreURL", &IconAd::PlayStoreURL);

  using S = ZUNTSettings;
  // Settings documents overwrite some of these at run time: AdvertisementHandler's id slots write
  // to the Flurry, Unity Ads, Admob, Vungle and AdColony fields ending in _ANDROID and to the two
  // Chartboost fields, which have no platform variants. The _IOS fields and the UNITY_PROJECT_ID
  // ones have no slot there and keep what they were given.
  r.Record<ZUNTSettings>("ZUNTSettings")
      .Field("Brand", &S::Brand)
      .Field("ANDROID_PACKAGE", &S::ANDROID_PACKAGE)
      .Field("NAME", &S::NAME)
      .Field("BUNDLE_VERSION", &S::BUNDLE_VERSION)
      .Field("FLURRY_API_ANDROID", &S::FLURRY_API_ANDROID)
      .Field("AD_SHOW_DELAY", &S::AD_SHOW_DELAY)
      .Field("UNITY_ADS_GAME_ID_ANDROID", &S::UNITY_ADS_GAME_ID_ANDROID)
      .Field("UNITY_ADS_GAME_ID_IOS", &S::UNITY_ADS_GAME_ID_IOS)
      .Field("UNITY_PROJECT_ID_ANDROID", &S::UNITY_PROJECT_ID_ANDROID)
      .Field("UNITY_PROJECT_ID_IOS", &S::UNITY_PROJECT_ID_IOS)
      .Field("ADMOB_BANNER_ID_ANDROID", &S::ADMOB_BANNER_ID_ANDROID)
      .Field("ADMOB_BANNER_ID_IOS", &S::ADMOB_BANNER_ID_IOS)
      .Field("ADMOB_INTERSTITIAL_ID_ANDROID", &S::ADMOB_INTERSTITIAL_ID_ANDROID)
      .Field("ADMOB_INTERSTITIAL_ID_IOS", &S::ADMOB_INTERSTITIAL_ID_IOS)
      .Field("VUNGLE_APP_ID_ANDROID", &S::VUNGLE_APP_ID_ANDROID)
      .Field("VUNGLE_APP_ID_IOS", &S::VUNGLE_APP_ID_IOS)
      .Field("VUNGLE_PLACEMENT_ID_ANDROID", &S::VUNGLE_PLACEMENT_ID_ANDROID)
      .Field("VUNGLE_PLACEMENT_ID_IOS", &S::VUNGLE_PLACEMENT_ID_IOS)
      .Field("ADCOLONY_APP_ID_ANDROID", &S::ADCOLONY_APP_ID_ANDROID)
      .Field("ADCOLONY_APP_ID_IOS", &S::ADCOLONY_APP_ID_IOS)
      .Field("ADCOLONY_ZONE_ID_ANDROID", &S::ADCOLONY_ZONE_ID_ANDROID)
      .Field("ADCOLONY_ZONE_ID_IOS", &S::ADCOLONY_ZONE_ID_IOS)
      .Field("FLURRY_API_IOS", &S::FLURRY_API_IOS)
      .Field("IOS_APP_ID", &S::IOS_APP_ID)
      .Field("CHARTBOOST_APP_ID", &S::CHARTBOOST_APP_ID)
      .Field("CHARTBOOST_APP_SIGNATURE", &S::CHARTBOOST_APP_SIGNATURE)
      .Field("SETTINGS_SERVER_URL", &S::SETTINGS_SERVER_URL);

  // Registered as a class, where the settings above are records.
  r.Class<PersistanceStoragePath>("PersistanceStoragePath")
      .Field("PPath", &PersistanceStoragePath::PPath);
}

}  // namespace gw
