/*
 * Forwards each button of the ads test scene to one AdInitializer call and keeps nothing itself;
 * the network buttons pass through ShowNow, the others go straight.
 */
#include "game/ads/AdCallingTest.h"

#include "game/ads/AdInitializer.h"
#include "game/app/ZUNTApplication.h"

namespace gw {

namespace {
// Leaves out the draw and the delay gate, but not the fallback: a network with nothing ready still
// hands over to the next in the failure stack, so another network's ad may appear.
void ShowNow(AdvertisementType type) { AdInitializer::ShowAdWithAdEventUnconditionally(type); }
}  // namespace

void AdCallingTest::ShowAdmob() { ShowNow(AdvertisementType::Admob); }
void AdCallingTest::ShowChartboost() { ShowNow(AdvertisementType::Chartboost); }
void AdCallingTest::ShowUnityAd() { ShowNow(AdvertisementType::UnityAd); }
void AdCallingTest::ShowAppLovin() { ShowNow(AdvertisementType::AppLovin); }
void AdCallingTest::ShowAdColony() { ShowNow(AdvertisementType::AdColony); }
void AdCallingTest::ShowVungle() { ShowNow(AdvertisementType::Vungle); }
// Does nothing while no rewarded video is ready, and pays the coins only when one is watched to
// the end.
void AdCallingTest::ShowRewardedVideo() { AdInitializer::ShowUnityAdIncentivizedGetCoins(); }
void AdCallingTest::ShowCBMoreApps() { AdInitializer::ShowCBMoreApps(); }

// The buttons from here on raise real events, with skip count, delay and icon ad, so a press may
// well show nothing.
void AdCallingTest::ShowGameStartedAdd() { AdInitializer::ShowGameStartedAdd(); }
void AdCallingTest::ShowStartButtonPressAdd() { AdInitializer::ShowStartButtonPressAdd(); }
void AdCallingTest::ShowSelectionScreenEntredAd() { AdInitializer::ShowSelectionScreenEntredAd(); }
void AdCallingTest::ShowGamePlayStartAdd() { AdInitializer::ShowGamePlayStartAdd(); }
void AdCallingTest::ShowGamePausedAdd() { AdInitializer::ShowGamePausedAdd(); }
void AdCallingTest::ShowGameCompleteScreenAdd() { AdInitializer::ShowGameCompleteScreenAdd(); }
void AdCallingTest::ShowGameFaillScreenAdd() { AdInitializer::ShowGameFaillScreenAdd(); }
void AdCallingTest::ShowBackToMainMenuScreenAdd() { AdInitializer::ShowBackToMainMenuScreenAdd(); }
void AdCallingTest::ShowMainMenuExitDialogueAdd() { AdInitializer::ShowMainMenuExitDialogueAdd(); }
void AdCallingTest::ShowGameplayExitDialogueAdd() { AdInitializer::ShowGameplayExitDialogueAdd(); }

void AdCallingTest::ShowBannerView() { AdInitializer::ShowBannerView(); }
void AdCallingTest::HideBannerView() { AdInitializer::HideBannerView(); }

void AdsTestSceneHandler::BackButtonPressed() { ZUNTApplication::LoadLevel("MainMenu"); }

}  // namespace gw
