/*
 * Describes the menu components to the reflection registry, pairing a text name with a pointer to
 * each exposed field or method. RegisterMenuTypes is the one entry point and hands the same
 * Registry to three helpers: main menu, selection screens, and back keys with exit dialogs. The
 * names are separate strings, so renaming a C++ member does not change the name it is registered
 * under. Private state is left out, as are the Start and Update overrides, which are virtual
 * functions of the components.
 */
#include "game/menus/MenuTypes.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/menus/BackHandler.h"
#include "game/menus/ExitButtonHandlers.h"
#include "game/menus/MainMenuButtons.h"
#include "game/menus/ModesSelection.h"
#include "game/menus/SelectionSceneButtons.h"
#include "game/menus/TrainingSelection.h"
#include "game/profile/SoundController.h"

namespace gw {

namespace {

// Only the prompt reference is a field here; the rest are argument-free button actions, registered
// by name so that they can be bound without C++ code referring to them.
void RegisterMainMenu(Registry& r) {
  using M = MainMenuButtons;
  r.Class<M>("MainMenuButtons")
      .Field("RateusDialogue", &M::RateusDialogue)
      .Method("StartButtonPressed", &M::StartButtonPressed)
      .Method("CloseRateUs", &M::CloseRateUs)
      .Method("RateUsButtonClick", &M::RateUsButtonClick)
      .Method("MoreAppsButtonClick", &M::MoreAppsButtonClick)
      .Method("MoreAppsCBButtonClick", &M::MoreAppsCBButtonClick)
      .Method("PrivacyPolicyButtonPress", &M::PrivacyPolicyButtonPress)
      .Method("FBButtonClick", &M::FBButtonClick)
      .Method("TwitterButtonClick", &M::TwitterButtonClick)
      .Method("GPlusButtonClick", &M::GPlusButtonClick)
      .Method("ShowGameCompleteAd", &M::ShowGameCompleteAd);
  r.Class<MainMenuHandler>("MainMenuHandler")
      .Method("ShowGameStartedAdWhenReady", &MainMenuHandler::ShowGameStartedAdWhenReady)
      .Method("LoadAdsTestSceneWithLoadingScreen",
              &MainMenuHandler::LoadAdsTestSceneWithLoadingScreen);
}

void RegisterSelection(Registry& r) {
  // LockButton, UnlockButton and ComingSoonButton are also called directly by
  // SelectionSceneButtons::Start, so a change to them affects both routes.
  r.Class<LevelSelectionButton>("LevelSelectionButton")
      .Field("Lock", &LevelSelectionButton::Lock)
      .Field("Tick", &LevelSelectionButton::Tick)
      .Field("ComingSoon", &LevelSelectionButton::ComingSoon)
      .Method("LockButton", &LevelSelectionButton::LockButton)
      .Method("UnlockButton", &LevelSelectionButton::UnlockButton)
      .Method("ComingSoonButton", &LevelSelectionButton::ComingSoonButton);
  // ModeLevels is a plain struct rather than a Behaviour, hence Record instead of Class. It is the
  // element type of OfferedLevelsPerMode, registered just below.
  r.Record<ModeLevels>("ModeLevels")
      .Field("mode", &ModeLevels::mode)
      .Field("levels", &ModeLevels::levels);
  // Two of these fields do not keep a value set from outside: Start overwrites
  // SelectedLevelButtonStyle from the settings, and refills LevelButtons from the children of the
  // chosen group once it has found one.
  r.Class<SelectionSceneButtons>("SelectionSceneButtons")
      .Field("LevelButtons", &SelectionSceneButtons::LevelButtons)
      .Field("LevelButtonStyleParents", &SelectionSceneButtons::LevelButtonStyleParents)
      .Field("SelectedLevelButtonStyle", &SelectionSceneButtons::SelectedLevelButtonStyle)
      .Field("AvailableLevels", &SelectionSceneButtons::AvailableLevels)
      .Field("AvailableLevelsPerMode", &SelectionSceneButtons::AvailableLevelsPerMode)
      .Field("OfferedLevelsPerMode", &SelectionSceneButtons::OfferedLevelsPerMode)
      .Method("LevelDidSelected", &SelectionSceneButtons::LevelDidSelected)
      .Method("NextButtonPressed", &SelectionSceneButtons::NextButtonPressed)
      .Method("BackButtonPress", &SelectionSceneButtons::BackButtonPress);

  // ShowModeSelection is private and not registered; the two BackFrom methods are the named ways
  // to reach it.
  r.Class<ModesSelection>("ModesSelection")
      .Field("ModeSelectionScreen", &ModesSelection::ModeSelectionScreen)
      .Field("TrainingModeScreen", &ModesSelection::TrainingModeScreen)
      .Field("TaskModeScreen", &ModesSelection::TaskModeScreen)
      .Field("SC", &ModesSelection::SC)
      .Method("SelectMode", &ModesSelection::SelectMode)
      .Method("BackBtnPressed", &ModesSelection::BackBtnPressed)
      .Method("BackFromTrainingSelection", &ModesSelection::BackFromTrainingSelection)
      .Method("BackFromTaskSelection", &ModesSelection::BackFromTaskSelection);
  using S = ModeSelectionScript;
  // The list fields are used by position: ModeSelectionScript touches entries 1 and 2 of
  // modesButton, 0 and 1 of unlockButtonObj, and 0 of levelsObj. Reordering a list therefore
  // changes which mode an entry stands for.
  r.Class<S>("ModeSelectionScript")
      .Field("levelsObj", &S::levelsObj)
      .Field("modesObj", &S::modesObj)
      .Field("modesTitleObj", &S::modesTitleObj)
      .Field("trainingTitleObj", &S::trainingTitleObj)
      .Field("selectionLevelScript", &S::selectionLevelScript)
      .Field("modesButton", &S::modesButton)
      .Field("unlockLevelPopUpObj", &S::unlockLevelPopUpObj)
      .Field("unlockedLevelHeadingObj", &S::unlockedLevelHeadingObj)
      .Field("unlockButtonObj", &S::unlockButtonObj)
      .Field("textObj", &S::textObj)
      .Method("SelectedModeLevels", &S::SelectedModeLevels)
      .Method("UnlockPanelButton", &S::UnlockPanelButton)
      .Method("CloseUnlockPanel", &S::CloseUnlockPanel);
  r.Class<TrainingSelection>("TrainingSelection")
      .Field("NextBtn", &TrainingSelection::NextBtn)
      .Field("PreBtn", &TrainingSelection::PreBtn)
      .Field("VehicleTrainingLevels", &TrainingSelection::VehicleTrainingLevels)
      .Field("SC", &TrainingSelection::SC)
      .Method("NextBtnPressed", &TrainingSelection::NextBtnPressed)
      .Method("PreBtnPressed", &TrainingSelection::PreBtnPressed);
  // Both lesson lists expose the same members, so one generic lambda registers either. The pointer
  // parameter serves only to deduce L and is never dereferenced, which is why null will do.
  // `.template` is required because the type of r.Class<L>(name) depends on L; without it the `<`
  // would parse as less-than.
  auto lessons = [&r]<class L>(L*, const char* name) {
    r.Class<L>(name)
        .template Field<std::vector<Ref<GameObject>>>("LevelButtons", &L::LevelButtons)
        .template Field<int>("AvailableLessons", &L::AvailableLessons)
        .template Field<std::vector<int>>("OfferedLessons", &L::OfferedLessons)
        .Method("LevelDidSelected", &L::LevelDidSelected);
  };
  // The text name is passed separately because it cannot be derived from L; it must be kept in
  // step with the type by hand.
  lessons(static_cast<LevelSelectionForExcTraining*>(nullptr), "LevelSelectionForExcTraining");
  lessons(static_cast<LevelSelectionForTruckTraining*>(nullptr), "LevelSelectionForTruckTraining");
}

void RegisterBackKeys(Registry& r) {
  // BackSceneName starts as "MainMenu", so a handler that is given no value still has a scene to
  // open.
  r.Class<BackHandler>("BackHandler").Field("BackSceneName", &BackHandler::BackSceneName);
  r.Class<SelectionScreenBackHandler>("SelectionScreenBackHandler")
      .Field("MainMenuSceneName", &SelectionScreenBackHandler::MainMenuSceneName);
  // ExitDialogue is declared in ExitDialogueBackHandler, so this pointer has the base class's
  // member type. Naming the field type leaves nothing to deduce from it and lets it convert to a
  // member pointer of the derived class. The base itself is not registered, so each derived
  // handler lists the field.
  r.Class<MainMenuBackHandler>("MainMenuBackHandler")
      .Field<Ref<GameObject>>("ExitDialogue", &MainMenuBackHandler::ExitDialogue)
      .Method("GameExitButtonPressed", &MainMenuBackHandler::GameExitButtonPressed);
  r.Class<GamePlaySceneBackHandler>("GamePlaySceneBackHandler")
      .Field<Ref<GameObject>>("ExitDialogue", &GamePlaySceneBackHandler::ExitDialogue);
  // GameplayExitSceneName is replaced by the settings' main-menu name in the dialog's Start, so a
  // value set before that does not last.
  r.Class<ExitButtonGameplayHandler>("ExitButtonGameplayHandler")
      .Field("GameplayExitSceneName", &ExitButtonGameplayHandler::GameplayExitSceneName)
      .Method("ExitGameplayNoPressed", &ExitButtonGameplayHandler::ExitGameplayNoPressed)
      .Method("ExitGameplayYesPressed", &ExitButtonGameplayHandler::ExitGameplayYesPressed);
  r.Class<ExitButtonMainMenuHandler>("ExitButtonMainMenuHandler")
      .Method("ExitGameplayNoPressed", &ExitButtonMainMenuHandler::ExitGameplayNoPressed)
      .Method("ExitGameplayYesPressed", &ExitButtonMainMenuHandler::ExitGameplayYesPressed);
}

}  // namespace

// The helpers register separate sets of types. A new menu component belongs in the one that covers
// its screen.
void RegisterMenuTypes(Registry& r) {
  RegisterMainMenu(r);
  RegisterSelection(r);
  RegisterBackKeys(r);
}

}  // namespace gw
