/*
 * Registers the ad layer's components, with the fields and methods that can be reached by name,
 * and the enums and records that go with them. RegisterAdsTypes is the entry point: it runs the
 * settings registration, then the two local functions, one for showing ads and one for rating and
 * the other dialogues. Inside each function enums and records come before the classes. The strings
 * are the lookup keys, odd spellings included, so changing one cuts off whatever binds to the old
 * name, even though the code still compiles.
 */
#include "game/ads/AdsTypes.h"

#include <string>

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

namespace gw {

namespace {

// Covers ad results, the sandbox settings, the ad entry points and the ad test scene.
void RegisterAdEventTypes(Registry& r) {
  using V = AdVideoResult;
  // The outcomes a video ad can report; skipped is kept apart from failed.
  r.Enum<AdVideoResult>(
      "AdVideoResult", {{"Finished", V::Finished}, {"Skipped", V::Skipped}, {"Failed", V::Failed}});
  r.Record<SandboxNetwork>("SandboxNetwork")
      .Field("Fills", &SandboxNetwork::Fills)
      .Field("BannerLoads", &SandboxNetwork::BannerLoads);
  using S = AdSandboxSettings;
  // One field for each of the six networks, named like the AdvertisementType enumerators, plus the
  // video result. NONE and IconAd have no sandbox entry.
  r.Record<AdSandboxSettings>("AdSandboxSettings")
      .Field("Admob", &S::Admob)
      .Field("Chartboost", &S::Chartboost)
      .Field("UnityAd", &S::UnityAd)
      .Field("AppLovin", &S::AppLovin)
      .Field("AdColony", &S::AdColony)
      .Field("Vungle", &S::Vungle)
      .Field("VideoResult", &S::VideoResult);

  using A = AdInitializer;
  // The builder is held in a variable, not chained to the end, because the twin helper below keeps
  // adding methods to it.
  ClassBuilder<A> ads = r.Class<AdInitializer>("AdInitializer");
  // "StartGamePlay" is a further name for HideBannerView, which twin also registers below, so
  // three names in all lead to that one function.
  ads.Field("IconAdGO", &A::IconAdGO)
      .Field("HouseAdGO", &A::HouseAdGO)
      .Method("StartGamePlay", &A::HideBannerView);
  // The entry points are static; buttons bind each under its own name or its "NonStatic" twin.
  const auto twin = [&ads](const std::string& name, void (*fn)()) {
    // Registers one function under two names: "ShowBannerView" also becomes
    // "ShowBannerViewNonStatic". The parameter is a plain function pointer, so only static methods
    // without arguments or result fit; a member function needs its own Method call.
    ads.Method(name, fn).Method(name + "NonStatic", fn);
  };
  // The first ten entries raise ads at moments of the game; after them come the banner and then
  // the link and rating buttons. Spellings such as "Entred" and "Faill" match the method names and
  // are part of the key.
  twin("ShowGameStartedAdd", &A::ShowGameStartedAdd);
  twin("ShowStartButtonPressAdd", &A::ShowStartButtonPressAdd);
  twin("ShowSelectionScreenEntredAd", &A::ShowSelectionScreenEntredAd);
  twin("ShowGamePlayStartAdd", &A::ShowGamePlayStartAdd);
  twin("ShowGamePausedAdd", &A::ShowGamePausedAdd);
  twin("ShowGameCompleteScreenAdd", &A::ShowGameCompleteScreenAdd);
  twin("ShowGameFaillScreenAdd", &A::ShowGameFaillScreenAdd);
  twin("ShowBackToMainMenuScreenAdd", &A::ShowBackToMainMenuScreenAdd);
  twin("ShowMainMenuExitDialogueAdd", &A::ShowMainMenuExitDialogueAdd);
  twin("ShowGameplayExitDialogueAdd", &A::ShowGameplayExitDialogueAdd);
  twin("ShowBannerView", &A::ShowBannerView);
  twin("HideBannerView", &A::HideBannerView);
  twin("MoreAppsButtonPress", &A::MoreAppsButtonPress);
  twin("FBButtonClick", &A::FBButtonClick);
  twin("TwitterButtonClick", &A::TwitterButtonClick);
  twin("GPlusButtonClick", &A::GPlusButtonClick);
  twin("PrivacyPolicyButtonPress", &A::PrivacyPolicyButtonPress);
  twin("RateUsButtonPress", &A::RateUsButtonPress);
  // Close is registered so that it can be bound by name, like the button methods of the other
  // overlays and dialogues here.
  r.Class<HouseAdOverlay>("HouseAdOverlay")
      .Field("Title", &HouseAdOverlay::Title)
      .Method("Close", &HouseAdOverlay::Close);
  r.Class<IconAdHandler>("IconAdHandler")
      .Field("DelayPerAd", &IconAdHandler::DelayPerAd)
      .Field("IconImage", &IconAdHandler::IconImage)
      .Method("IconAdDidPressed", &IconAdHandler::IconAdDidPressed);

  using C = AdCallingTest;
  // Offers each network directly, then the same ten game moments and two banner calls that
  // AdInitializer registers. These are AdCallingTest's own methods and have no "NonStatic" twins,
  // so a binding has to name the right class.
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
  // The test scene's own handler; its single method is the way back.
  r.Class<AdsTestSceneHandler>("AdsTestSceneHandler")
      .Method("BackButtonPressed", &AdsTestSceneHandler::BackButtonPressed);
}

// Covers the rating system and the rating, update, privacy and information dialogues.
void RegisterRatingTypes(Registry& r) {
  using D = RatingDialogueType;
  // The last name really is "EventBaseds", like its enumerator; text holding "EventBased" would
  // not match it.
  r.Enum<RatingDialogueType>("RatingDialogueType", {{"None", D::None},
                                                    {"DayBased", D::DayBased},
                                                    {"LaunchCountBased", D::LaunchCountBased},
                                                    {"EventBaseds", D::EventBaseds}});
  // Says how two launch conditions are combined; RatingSystem exposes its choice as
  // LaunchConditionType.
  r.Enum<ConditionType>("ConditionType", {{"AND", ConditionType::AND}, {"OR", ConditionType::OR}});
  // One named event with its limit, the element that goes with RatingSystem's RatingEvents.
  r.Record<RateEvent>("RateEvent")
      .Field("RateEventName", &RateEvent::RateEventName)
      .Field("RateEventLimit", &RateEvent::RateEventLimit);
  using R = RatingSystem;
  // Limits and reminders are exposed separately for days and for launches, so each can be tuned
  // without the other. EventDidOccur is the only method reachable by name; the rest are fields.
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
  // Each of the three answers has its own method, and DoneRating is registered beside them as a
  // separate one.
  r.Class<RatingDialogueHandler>("RatingDialogueHandler")
      .Field("Type", &H::Type)
      .Method("RateButtonPressed", &H::RateButtonPressed)
      .Method("NotNowButtonPressed", &H::NotNowButtonPressed)
      .Method("RemindMeLatterButtonPressed", &H::RemindMeLatterButtonPressed)
      .Method("DoneRating", &H::DoneRating);
  // Has the same split as the rating dialogue: the answers, then a separate Done.
  r.Class<UpdateDialogueHandler>("UpdateDialogueHandler")
      .Field("UpdateText", &UpdateDialogueHandler::UpdateText)
      .Method("UpdateButtonPress", &UpdateDialogueHandler::UpdateButtonPress)
      .Method("NotNowButtonPressed", &UpdateDialogueHandler::NotNowButtonPressed)
      .Method("Done", &UpdateDialogueHandler::Done);
  r.Class<PrivacyPolicyHandler>("PrivacyPolicyHandler")
      .Field("Text", &PrivacyPolicyHandler::Text)
      .Method("PrivacyButtonPress", &PrivacyPolicyHandler::PrivacyButtonPress)
      .Method("Done", &PrivacyPolicyHandler::Done);
  // The closing method is called "DoneInformation" here, not "Done" as in the update and privacy
  // dialogues.
  r.Class<InformationDialogueHandler>("InformationDialogueHandler")
      .Field("Text", &InformationDialogueHandler::Text)
      .Field("Heading", &InformationDialogueHandler::Heading)
      .Method("DoneInformation", &InformationDialogueHandler::DoneInformation);
}

}  // namespace

// The one call that a program using the whole ad layer needs. It already includes
// RegisterAdsSettingsTypes, so calling that as well would register the settings types twice.
void RegisterAdsTypes(Registry& r) {
  // Defined in AdsSettingsTypes.cpp, which includes none of the component headers, so it can also
  // be used without them.
  RegisterAdsSettingsTypes(r);
  RegisterAdEventTypes(r);
  RegisterRatingTypes(r);
}

}  // namespace gw
