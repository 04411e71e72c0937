/*
 * Describes the app layer's components, records and enums to the registry, tying text names to C++
 * members. RegisterAppTypes is the single entry point; it registers most types itself and ends by
 * calling the two local helpers for the countdown clocks and the zone checks, which are families
 * sharing a base class. The compiler checks the member pointers but not the strings, so renaming a
 * member leaves its registered name as it was, and a mistyped string still builds.
 */
#include "game/app/AppTypes.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/app/ASyncSceneLoader.h"
#include "game/app/BlackOut.h"
#include "game/app/GameplayScreensHandler.h"
#include "game/app/LevelChecking.h"
#include "game/app/ProgressCue.h"
#include "game/app/SceneHelpers.h"
#include "game/app/TaskTimer.h"
#include "game/app/ZUNTApplication.h"
#include "game/app/ZUNTGameplaySettings.h"
#include "game/app/ZUNTStartLoading.h"

namespace gw {

namespace {

// Describes the shared clock once, then its two derived types, which name CountdownClock as their
// base instead of repeating its table.
void RegisterClocks(Registry& r) {
  using T = CountdownClock;
  // MaxTime carries a lower limit of 0 in its hint, while CurrentTime states only its unit and no
  // limit.
  r.Class<T>("CountdownClock")
      .Field("MaxTime", &T::MaxTime, FieldHint("timer units").AtLeast(0))
      .Field("CurrentTime", &T::CurrentTime, FieldHint("timer units"))
      .Field("TimerText", &T::TimerText)
      .Field("gController", &T::gController)
      .Field("HurryText", &T::HurryText)
      .Field("isHurry", &T::isHurry)
      .Field("isRunning", &T::isRunning)
      .Field("isCheckPointFormat", &T::isCheckPointFormat)
      .Method("StartTimer", &T::StartTimer)
      .Method("StopTimer", &T::StopTimer)
      .Method("PauseTimer", &T::PauseTimer)
      .Method("ResumeTimer", &T::ResumeTimer)
      .Method("ResetTimer", &T::ResetTimer)
      .Method("TimerTickMS", &T::TimerTickMS)
      .Method("InitHuury", &T::InitHuury)
      .Method("HideHurry", &T::HideHurry);
  // TaskTimer and Timer register no members of their own; a field that only one of them has would
  // be added here.
  r.Class<TaskTimer, CountdownClock>("TaskTimer");
  r.Class<Timer, CountdownClock>("Timer");
}

// The same pattern as the clocks: the four markers, the material and LevelCheck are listed on the
// base, and the derived checks refer to it.
void RegisterZoneChecks(Registry& r) {
  using T = FourMarkerCheck;
  r.Class<T>("FourMarkerCheck")
      .Field("ColissionOne", &T::ColissionOne)
      .Field("ColissionTwo", &T::ColissionTwo)
      .Field("ColissionThree", &T::ColissionThree)
      .Field("ColissionFour", &T::ColissionFour)
      .Field("Mat", &T::Mat)
      .Method("LevelCheck", &T::LevelCheck);
  // The one derived check with extra fields; the four after it differ from the base in registered
  // name alone.
  r.Class<ParkingCheck, FourMarkerCheck>("ParkingCheck")
      .Field("DummyHand", &ParkingCheck::DummyHand)
      .Field("Parking", &ParkingCheck::Parking)
      .Field("Arrow", &ParkingCheck::Arrow);
  r.Class<LevelChecking, FourMarkerCheck>("LevelChecking");
  r.Class<LevelCheckingGP, FourMarkerCheck>("LevelCheckingGP");
  r.Class<LevelCheckingForTruck, FourMarkerCheck>("LevelCheckingForTruck");
  r.Class<LevelCheckingForDumper, FourMarkerCheck>("LevelCheckingForDumper");
}

}  // namespace

void RegisterAppTypes(Registry& r) {
  // Each text is paired by hand with its value, so a new enumerator stays unknown to the registry
  // until it gets a line here.
  r.Enum<vSyncCountType>("vSyncCountType",
                         {{"DontvSync", vSyncCountType::DontvSync},
                          {"EqualOfRefreshRate", vSyncCountType::EqualOfRefreshRate},
                          {"HalfOfRefreshRate", vSyncCountType::HalfOfRefreshRate}});
  r.Enum<SelectionScreenButtonsType>(
      "SelectionScreenButtonsType",
      {{"SimpleButtons", SelectionScreenButtonsType::SimpleButtons},
       {"ScrollableButtons", SelectionScreenButtonsType::ScrollableButtons}});
  // Product and the settings below are entered through Record, unlike the components, which go
  // through Class and may also list methods.
  r.Record<Product>("Product")
      .Field("Id", &Product::Id)
      .Field("Name", &Product::Name)
      .Field("Amount", &Product::Amount)
      .Field("OnlyOnce", &Product::OnlyOnce)
      .Field("Icon", &Product::Icon);
  r.Record<ZUNTGameplaySettings>("ZUNTGameplaySettings")
      .Field("Products", &ZUNTGameplaySettings::Products)
      .Field("vSync", &ZUNTGameplaySettings::vSync)
      .Field("TargetFrameRate", &ZUNTGameplaySettings::TargetFrameRate)
      .Field("TotalLevels", &ZUNTGameplaySettings::TotalLevels)
      .Field("ButtonsTypeInLevelSelection", &ZUNTGameplaySettings::ButtonsTypeInLevelSelection)
      .Field("ButtonsTypeInLevelSelectionIndex",
             &ZUNTGameplaySettings::ButtonsTypeInLevelSelectionIndex)
      .Field("AlwaysShowDailyRewardOnStart", &ZUNTGameplaySettings::AlwaysShowDailyRewardOnStart)
      .Field("HoursToCheckBeforeNextReward", &ZUNTGameplaySettings::HoursToCheckBeforeNextReward)
      .Field("DailyRewards", &ZUNTGameplaySettings::DailyRewards)
      .Field("MAIN_MENU_NAME", &ZUNTGameplaySettings::MAIN_MENU_NAME);

  // LoadLevel goes through SceneMethod and SelectLevel through plain Method; DemoSceneLoadAsync
  // below, whose argument is a scene name, also uses SceneMethod.
  r.Class<SceneLink>("SceneLink")
      .SceneMethod("LoadLevel", &SceneLink::LoadLevel)
      .Method("SelectLevel", &SceneLink::SelectLevel);
  // SceneToLoad uses SceneField, as does SceneName further down, which sets fields that hold a
  // scene apart from ordinary ones.
  r.Class<ZUNTStartLoading>("ZUNTStartLoading")
      .SceneField("SceneToLoad", &ZUNTStartLoading::SceneToLoad)
      .Field("AnimationTime", &ZUNTStartLoading::AnimationTime)
      .Method("StartLoading", &ZUNTStartLoading::StartLoading);
  // Both flags are registered, so a panel whose TextIn is set from the start fades in without a
  // call to FadeIn. The private group_ is left out because Start looks it up.
  r.Class<HDK_UIFade>("HDK_UIFade")
      .Field("TextIn", &HDK_UIFade::TextIn)
      .Field("TextOut", &HDK_UIFade::TextOut)
      .Field("FadeSpeed", &HDK_UIFade::FadeSpeed)
      .Method("FadeIn", &HDK_UIFade::FadeIn)
      .Method("FadeOut", &HDK_UIFade::FadeOut);
  // The loader tests each of these five references before using it, so a scene may leave out the
  // bar, the mask or the percentage. The running operation is not registered.
  r.Class<ASyncSceneLoader>("ASyncSceneLoader")
      .Field("BlackGui", &ASyncSceneLoader::BlackGui)
      .Field("LoadingScreen", &ASyncSceneLoader::LoadingScreen)
      .Field("LoadingScaleImage", &ASyncSceneLoader::LoadingScaleImage)
      .Field("LoadingTextMaskImage", &ASyncSceneLoader::LoadingTextMaskImage)
      .Field("LoadingPercentage", &ASyncSceneLoader::LoadingPercentage)
      .SceneMethod("DemoSceneLoadAsync", &ASyncSceneLoader::DemoSceneLoadAsync);
  // Only the loader is listed: this helper takes its scene name from the saved progress, whereas
  // the next one has a SceneName field.
  r.Class<LoadCustomSceneOnStart>("LoadCustomSceneOnStart")
      .Field("Loader", &LoadCustomSceneOnStart::Loader);
  r.Class<LoadCustomSceneOnStartWithSceneName>("LoadCustomSceneOnStartWithSceneName")
      .SceneField("SceneName", &LoadCustomSceneOnStartWithSceneName::SceneName)
      .Field("Loader", &LoadCustomSceneOnStartWithSceneName::Loader);
  // LoadedAnimationIndex is the value to set; names is rebuilt from the children in every Update,
  // so anything stored in it is overwritten.
  r.Class<LoadingAnimationSelector>("LoadingAnimationSelector")
      .Field("names", &LoadingAnimationSelector::names)
      .Field("LoadedAnimationIndex", &LoadingAnimationSelector::LoadedAnimationIndex)
      .Method("Finalize", &LoadingAnimationSelector::Finalize);
  r.Class<RefreshLevelNoOnStart>("RefreshLevelNoOnStart")
      .Field("LevelPrefix", &RefreshLevelNoOnStart::LevelPrefix);
  r.Class<FirstTimeSceneLoad>("FirstTimeSceneLoad").Field("OnLoad", &FirstTimeSceneLoad::OnLoad);
  // Nothing to set or call by name here, but the class itself still needs its entry to be known to
  // the registry.
  r.Class<ActivateGamePlay>("ActivateGamePlay");
  r.Class<ShowAfterDelay>("ShowAfterDelay")
      .Field("Target", &ShowAfterDelay::Target)
      .Field("Delay", &ShowAfterDelay::Delay)
      .Method("Show", &ShowAfterDelay::Show);
  r.Class<ZUNTInGameLoading>("ZUNTInGameLoading");
  // The hint limits margin to 0 or more, while offset has no limit and may be negative.
  r.Class<ProgressCue>("ProgressCue")
      .Field("bar", &ProgressCue::bar)
      .Field("fill", &ProgressCue::fill)
      .Field("label", &ProgressCue::label)
      .Field("offset", &ProgressCue::offset, FieldHint("canvas units"))
      .Field("margin", &ProgressCue::margin, FieldHint("canvas units").AtLeast(0));

  r.Class<BlackOut>("BlackOut").Method("HideBO", &BlackOut::HideBO);

  using H = GameplayScreensHandler;
  // Kept in a variable, unlike the chains above, because RegisterScreenOperations adds to the same
  // class between the fields and LevelDidCompleted.
  ClassBuilder<H> builder = r.Class<H>("GameplayScreensHandler");
  builder.Field("PauseScreen", &H::PauseScreen)
      .Field("GCScreen", &H::GCScreen)
      .Field("GFScreen", &H::GFScreen)
      .Field("RandomCardScreen", &H::RandomCardScreen)
      .Field("GiveCardOnLevelComplete", &H::GiveCardOnLevelComplete);
  RegisterScreenOperations(builder);
  builder.Method("LevelDidCompleted", &H::LevelDidCompleted);

  RegisterClocks(r);
  RegisterZoneChecks(r);
}

}  // namespace gw
