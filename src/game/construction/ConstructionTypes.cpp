#include "game/construction/ConstructionTypes.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "game/app/SelectionSceneButtons.h"
#include "game/construction/GamePlayController.h"
#include "game/construction/GameplayScreensHandler.h"

namespace gw {

namespace {

// The screen buttons and the completion entry points both level controllers offer to their
// scenes' bindings.
template <class C>
ClassBuilder<C>& ScreenOperations(ClassBuilder<C>& c) {
  return c.Method("PauseButtonPressed", &C::PauseButtonPressed)
      .Method("ResumeButtonPressed", &C::ResumeButtonPressed)
      .Method("RestartButtonPressed", &C::RestartButtonPressed)
      .Method("HomeButtonPressed", &C::HomeButtonPressed)
      .Method("NextLevelButtonPressed", &C::NextLevelButtonPressed)
      .Method("LevelDidCompletedNonStatic", &C::LevelDidCompletedNonStatic)
      .Method("LevelDidFailedNonStatic", &C::LevelDidFailedNonStatic)
      .Method("LevelDidFailedBecause", &C::LevelDidFailedBecause)
      .Method("GiftDidGivenNonStatic", &C::GiftDidGivenNonStatic);
}

void RegisterGamePlayController(Registry& r) {
  using C = GamePlayController;
  ClassBuilder<C> builder = r.Class<C>("GamePlayController");
  builder.Field("PauseScreen", &C::PauseScreen)
      .Field("GCScreen", &C::GCScreen)
      .Field("GFScreen", &C::GFScreen)
      .Field("RandomCardScreen", &C::RandomCardScreen)
      .Field("Vehicles", &C::Vehicles)
      .Field("Levels", &C::Levels)
      .Field("RailwayTracks", &C::RailwayTracks)
      .Field("ExplosionParticles", &C::ExplosionParticles)
      .Field("CrusherObj", &C::CrusherObj)
      .Field("ExcavatorHand", &C::ExcavatorHand)
      .Field("ExcavatorHook", &C::ExcavatorHook)
      .Field("CrusherButton", &C::CrusherButton)
      .Field("BladerButton", &C::BladerButton)
      .Field("TruckLiftButton", &C::TruckLiftButton)
      .Field("VehicleControlButton", &C::VehicleControlButton)
      .Field("ExcavatorControlButton", &C::ExcavatorControlButton)
      .Field("TruckLifterControl", &C::TruckLifterControl)
      .Field("ExcavatorControl1", &C::ExcavatorControl1)
      .Field("ExcavatorControl2", &C::ExcavatorControl2)
      .Field("ExcavatorControlHook", &C::ExcavatorControlHook)
      .Field("VehicleControlsObj", &C::VehicleControlsObj)
      .Field("CrushControl", &C::CrushControl)
      .Field("BladeerControl", &C::BladeerControl)
      .Field("CurrentVehicle", &C::CurrentVehicle)
      .Field("MainCamera", &C::MainCamera)
      .Field("LevelInfoText", &C::LevelInfoText)
      .Field("LevelInfoTextObj", &C::LevelInfoTextObj)
      .Field("AreaRailsOne", &C::AreaRailsOne)
      .Field("AreaRailTwo", &C::AreaRailTwo)
      .Field("CharacterJoyStick", &C::CharacterJoyStick)
      .Field("Character", &C::Character)
      .Field("ExplosionCollider", &C::ExplosionCollider)
      .Field("ExplodeButton", &C::ExplodeButton)
      .Field("ExplosiveSite", &C::ExplosiveSite)
      .Field("RoughAreaObj", &C::RoughAreaObj)
      .Field("BigRocksParent", &C::BigRocksParent)
      .Field("BombParent", &C::BombParent)
      .Field("Magnitude", &C::Magnitude)
      .Field("Roughness", &C::Roughness)
      .Field("FadeOutTime", &C::FadeOutTime)
      .Field("LevelCheck", &C::LevelCheck)
      .Field("GiveCardOnLevelComplete", &C::GiveCardOnLevelComplete)
      .Field("selectTaskByChoice", &C::selectTaskByChoice)
      .Field("taskNo", &C::taskNo)
      .Field("selectLevelByChoice", &C::selectLevelByChoice)
      .Field("levelCheck", &C::levelCheck)
      .Field("deleteAllSavedProgress", &C::deleteAllSavedProgress)
      .Field("deactivateExacavatorControls", &C::deactivateExacavatorControls)
      .Field("task1ActivateForlevel2", &C::task1ActivateForlevel2)
      .Field("task", &C::task);
  ScreenOperations(builder)
      .Method("TaskHandler", &C::TaskHandler)
      .Method("TaskChecker", &C::TaskChecker)
      .Method("CrushOn", &C::CrushOn)
      .Method("CrusherControlOn", &C::CrusherControlOn)
      .Method("CrusherControlOff", &C::CrusherControlOff)
      .Method("BladerControlling", &C::BladerControlling)
      .Method("BladerOn", &C::BladerOn)
      .Method("BladerOff", &C::BladerOff)
      .Method("TruckBackControl", &C::TruckBackControl)
      .Method("ExcavatorControlling", &C::ExcavatorControlling)
      .Method("LifterControlling", &C::LifterControlling)
      .Method("VehicleControlling", &C::VehicleControlling)
      .Method("ExplosionButton", &C::ExplosionButton)
      .Method("PickBomb", &C::PickBomb)
      .Method("DropBomb", &C::DropBomb)
      .Method("CameraChange", &C::CameraChange)
      .Method("OrbitCamOn", &C::OrbitCamOn)
      .Method("OrbitCamOff", &C::OrbitCamOff)
      .Method("ActiveRcc", &C::ActiveRcc)
      .Method("ShowInfo", &C::ShowInfo)
      .Method("DeActiveText", &C::DeActiveText);
}

void RegisterGameplayScreensHandler(Registry& r) {
  using C = GameplayScreensHandler;
  ClassBuilder<C> builder = r.Class<C>("GameplayScreensHandler");
  builder.Field("PauseScreen", &C::PauseScreen)
      .Field("GCScreen", &C::GCScreen)
      .Field("GFScreen", &C::GFScreen)
      .Field("RandomCardScreen", &C::RandomCardScreen)
      .Field("GiveCardOnLevelComplete", &C::GiveCardOnLevelComplete);
  ScreenOperations(builder);
}

}  // namespace

void RegisterConstructionTypes(Registry& r) {
  RegisterSelectionSceneButtons(r);
  RegisterGamePlayController(r);
  RegisterGameplayScreensHandler(r);
}

}  // namespace gw
