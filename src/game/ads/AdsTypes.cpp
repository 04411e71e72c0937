#include "game/ads/AdsTypes.h"

#include "engine/platform/AdNetworks.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdCallingTest.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/HouseAdOverlay.h"
#include "game/ads/IconAdHandler.h"
#include "game/ads/RatingDialogueHandler.h"
#include "game/ads/RatingSystem.h"
#include "game/ads/UpdateDialogueHandler.h"
#include "game/ads/AdvertisementEvent.h"
#include "game/ads/ApplicationBrand.h"
#include "game/ads/PersistanceStoragePath.h"
#include "game/ads/ZUNTSettings.h"

namespace gw {

namespace {

void RegisterAdEventTypes(Registry& r) {
  using V = AdVideoResult;
  r.Enum<AdVideoResult>("AdVideoResult",
                        {{"Finished", V::Finished}, {"Skipped", V::Skipped}, {"Failed", V::Failed}});
  r.Record<SandboxNetwork>("SandboxNetwork")
      .Field("Fills", &SandboxNetwork::Fills)
      .Field("BannerLoads", &SandboxNetwork::BannerLoads);
  using S = AdSandboxSettings;
  r.Record<AdSandboxSettings>("AdSandboxSettings")
      .Field("Admob", &S::Admob)
      .Field("Chartboost", &S::Chartboost)
      .Field("UnityAd", &S::UnityAd)
      .Field("AppLovin", &S::AppLovin)
      .Field("AdColony", &S::AdColony)
      .Field("Vungle", &S::Vungle)
      .Field("VideoResult", &S::VideoResult);

  using A = AdInitializer;
  r.Class<AdInitializer>("AdInitializer")
      .Field("IconAdGO", &A::IconAdGO)
      .Field("HouseAdGO", &A::HouseAdGO)
      .Method("ShowGameStartedAddNonStatic", &A::ShowGameStartedAddNonStatic)
      .Method("ShowStartButtonPressAddNonStatic", &A::ShowStartButtonPressAddNonStatic)
      .Method("ShowSelectionScreenEntredAdNonStatic", &A::ShowSelectionScreenEntredAdNonStatic)
      .Method("ShowGamePlayStartAddNonStatic", &A::ShowGamePlayStartAddNonStatic)
      .Method("ShowGamePausedAddNonStatic", &A::ShowGamePausedAddNonStatic)
      .Method("ShowGameCompleteScreenAddNonStatic", &A::ShowGameCompleteScreenAddNonStatic)
      .Method("ShowGameFaillScreenAddNonStatic", &A::ShowGameFaillScreenAddNonStatic)
      .Method("ShowBackToMainMenuScreenAddNonStatic", &A::ShowBackToMainMenuScreenAddNonStatic)
      .Method("ShowMainMenuExitDialogueAddNonStatic", &A::ShowMainMenuExitDialogueAddNonStatic)
      .Method("ShowGameplayExitDialogueAddNonStatic", &A::ShowGameplayExitDialogueAddNonStatic)
      .Method("StartGamePlay", &A::StartGamePlay)
      .Method("ShowBannerViewNonStatic", &A::ShowBannerViewNonStatic)
      .Method("HideBannerViewNonStatic", &A::HideBannerViewNonStatic)
      .Method("MoreAppsButtonPressNonStatic", &A::MoreAppsButtonPressNonStatic)
      .Method("FBButtonClickNonStatic", &A::FBButtonClickNonStatic)
      .Method("TwitterButtonClickNonStatic", &A::TwitterButtonClickNonStatic)
      .Method("GPlusButtonClickNonStatic", &A::GPlusButtonClickNonStatic)
      .Method("PrivacyPolicyButtonPressNonStatic", &A::PrivacyPolicyButtonPressNonStatic)
      .Method("RateUsButtonPressNonStatic", &A::RateUsButtonPressNonStatic);
  r.Class<HouseAdOverlay>("HouseAdOverlay")
      .Field("Title", &HouseAdOverlay::Title)
      .Method("Close", &HouseAdOverlay::Close);
  r.Class<IconAdHandler>("IconAdHandler")
      .Field("DelayPerAd", &IconAdHandler::DelayPerAd)
      .Field("IconImage", &IconAdHandler::IconImage)
      .Method("IconAdDidPressed", &IconAdHandler::IconAdDidPressed);

  using C = AdCallingTest;
  r.Class<AdCallingTest>("AdCallingTest")
      .Method("ShowAdmob", &C::ShowAdmob)
      .Method("ShowChartboost", &C::ShowChartboost)
      .Method("ShowUnityAd", &C::ShowUnityAd)
      .Method("ShowAppLovin", &C::ShowAppLovin)
      .Method("ShowAdColony", &C::ShowAdColony)
      .Method("ShowVungle", &C::ShowVungle)
      .Method("ShowRewardedVideo", &C::ShowRewardedVideo)
      .Method("ShowCBMoreApps", &C::ShowCBMoreApps)
      .Method("ShowGameStartedAdd", &C::ShowGameStartedAdd)
      .Method("ShowStartButtonPressAdd", &C::ShowStartButtonPressAdd)
      .Method("ShowSelectionScreenEntredAd", &C::ShowSelectionScreenEntredAd)
      .Method("ShowGamePlayStartAdd", &C::ShowGamePlayStartAdd)
      .Method("ShowGamePausedAdd", &C::ShowGamePausedAdd)
      .Method("ShowGameCompleteScreenAdd", &C::ShowGameCompleteScreenAdd)
      .Method("ShowGameFaillScreenAdd", &C::ShowGameFaillScreenAdd)
      .Method("ShowBackToMainMenuScreenAdd", &C::ShowBackToMainMenuScreenAdd)
      .Method("ShowMainMenuExitDialogueAdd", &C::ShowMainMenuExitDialogueAdd)
      .Method("ShowGameplayExitDialogueAdd", &C::ShowGameplayExitDialogueAdd)
      .Method("ShowBannerView", &C::ShowBannerView)
      .Method("HideBannerView", &C::HideBannerView);
  r.Class<AdsTestSceneHandler>("AdsTestSceneHandler")
      .Method("BackButtonPressed", &AdsTestSceneHandler::BackButtonPressed);
}

void RegisterRatingTypes(Registry& r) {
  using D = RatingDialogueType;
  r.Enum<RatingDialogueType>("RatingDialogueType", {{"None", D::None},
                                                    {"DayBased", D::DayBased},
                                                    {"LaunchCountBased", D::LaunchCountBased},
                                                    {"EventBaseds", D::EventBaseds}});
  r.Enum<ConditionType>("ConditionType", {{"AND", ConditionType::AND}, {"OR", ConditionType::OR}});
  r.Record<RateEvent>("RateEvent")
      .Field("RateEventName", &RateEvent::RateEventName)
      .Field("RateEventLimit", &RateEvent::RateEventLimit);
  using R = RatingSystem;
  r.Class<RatingSystem>("RatingSystem")
      .Field("OnLaunchDayLimit", &R::OnLaunchDayLimit)
      .Field("OnLaunchDayReminder", &R::OnLaunchDayReminder)
      .Field("OnLaunchLaunchLimit", &R::OnLaunchLaunchLimit)
      .Field("OnLaunchLaunchReminder", &R::OnLaunchLaunchReminder)
      .Field("LaunchConditionType", &R::LaunchConditionType)
      .Field("RatingEvents", &R::RatingEvents)
      .Field("HoursSinceLastLaunch", &R::HoursSinceLastLaunch)
      .Field("HoursSinceDayBasedRatingStarted", &R::HoursSinceDayBasedRatingStarted)
      .Field("LaunchCount", &R::LaunchCount)
      .Field("RatingDialogue", &R::RatingDialogue)
      .Field("RatingDialogueInstance", &R::RatingDialogueInstance)
      .Method("EventDidOccur", &R::EventDidOccur);
  using H = RatingDialogueHandler;
  r.Class<RatingDialogueHandler>("RatingDialogueHandler")
      .Field("Type", &H::Type)
      .Method("RateButtonPressed", &H::RateButtonPressed)
      .Method("NotNowButtonPressed", &H::NotNowButtonPressed)
      .Method("RemindMeLatterButtonPressed", &H::RemindMeLatterButtonPressed)
      .Method("DoneRating", &H::DoneRating);
  r.Class<UpdateDialogueHandler>("UpdateDialogueHandler")
      .Field("UpdateText", &UpdateDialogueHandler::UpdateText)
      .Method("UpdateButtonPress", &UpdateDialogueHandler::UpdateButtonPress)
      .Method("NotNowButtonPressed", &UpdateDialogueHandler::NotNowButtonPressed)
      .Method("Done", &UpdateDialogueHandler::Done);
  r.Class<PrivacyPolicyHandler>("PrivacyPolicyHandler")
      .Field("Text", &PrivacyPolicyHandler::Text)
      .Method("PrivacyButtonPress", &PrivacyPolicyHandler::PrivacyButtonPress)
      .Method("Done", &PrivacyPolicyHandler::Done);
  r.Class<InformationDialogueHandler>("InformationDialogueHandler")
      .Field("Text", &InformationDialogueHandler::Text)
      .Field("Heading", &InformationDialogueHandler::Heading)
      .Method("DoneInformation", &InformationDialogueHandler::DoneInformation);
}

}  // namespace

void RegisterAdsTypes(Registry& r) {
  using T = AdvertisementType;
  r.Enum<AdvertisementType>("AdvertisementType", {{"NONE", T::NONE},
                                                  {"Admob", T::Admob},
                                                  {"Chartboost", T::Chartboost},
                                                  {"UnityAd", T::UnityAd},
                                                  {"AppLovin", T::AppLovin},
                                                  {"AdColony", T::AdColony},
                                                  {"Vungle", T::Vungle},
                                                  {"IconAd", T::IconAd}});
  using E = AdvertisementEventType;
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

  r.Class<PersistanceStoragePath>("PersistanceStoragePath")
      .Field("PPath", &PersistanceStoragePath::PPath);

  RegisterAdEventTypes(r);
  RegisterRatingTypes(r);
}

}  // namespace gw
