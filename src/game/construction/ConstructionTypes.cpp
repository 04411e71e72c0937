/*
 * Describes the construction components to the registry by pairing text names with member
 * pointers, so that levels can set their fields and other code can call their operations without
 * knowing the classes. The controller has its own helper because its list is long and part of its
 * operations comes from a shared function; the sensors, props and task goals follow in a second
 * one. The names are plain strings: renaming a C++ member stops the build here, but changing a
 * string compiles and breaks whatever still uses the old name.
 */
#include "game/construction/ConstructionTypes.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/vehicle/Joystick.h"
#include "game/app/GameplayScreensHandler.h"
#include "game/construction/CharacterCheck.h"
#include "game/construction/CheckLevelCompletion.h"
#include "game/construction/CollectRail.h"
#include "game/construction/CollisionAndTriggerHandler.h"
#include "game/construction/DrillCrush.h"
#include "game/construction/EnableWhenAllEnable.h"
#include "game/construction/GamePlayController.h"
#include "game/construction/GroundActivator.h"
#include "game/construction/ObjectShake.h"
#include "game/construction/RailCheck.h"
#include "game/construction/RailPlace.h"
#include "game/construction/RayCharacter.h"
#include "game/construction/RemovePatch.h"
#include "game/construction/RockDropCheck.h"
#include "game/construction/RotateDrill.h"
#include "game/construction/TaskGoals.h"

namespace gw {

namespace {

// Fields go in first and operations second, on one builder. A public member added to the
// controller stays unknown to the registry until it gets an entry here.
void RegisterGamePlayController(Registry& r) {
  using C = GamePlayController;
  // The builder is a named variable, not one long chain, because RegisterScreenOperations below
  // needs to be handed it.
  ClassBuilder<C> builder = r.Class<C>("GamePlayController");
  // LevelCheck and levelCheck are two separate members whose names differ only in case, as do
  // their strings, so the spelling must be kept exactly. FadeOutTime is the one field in this list
  // with a limit: seconds, not below 0.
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
      .Field("FadeOutTime", &C::FadeOutTime, FieldHint("seconds").AtLeast(0))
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
  // The shared screen operations are added first, and the call hands back something the chain can
  // continue on. TaskHandler is called by this exact string from CollectRail when rails, patches
  // or gravel are done; under another name those reports would no longer find it, and the compiler
  // would not notice.
  RegisterScreenOperations(builder)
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

// The sensors and scene props of the levels.
void RegisterSensors(Registry& r) {
  // ActivePatch and ActiveTrack are registered next to the fields, so they can be called by name
  // as well as from C++.
  r.Class<GroundActivator>("GroundActivator")
      .Field("activated", &GroundActivator::activated)
      .Field("railTrackActvated", &GroundActivator::railTrackActvated)
      .Field("railTrack", &GroundActivator::railTrack)
      .Field("railPatch", &GroundActivator::railPatch)
      .Field("trackIndex", &GroundActivator::trackIndex)
      .Field("excavatorHook", &GroundActivator::excavatorHook)
      .Field("woodPatch", &GroundActivator::woodPatch)
      .Field("dumperBackRotation", &GroundActivator::dumperBackRotation)
      .Field("dumperBackLowerRotation", &GroundActivator::dumperBackLowerRotation)
      .Field("dumperGravelPatches", &GroundActivator::dumperGravelPatches)
      .Field("particleForGravel", &GroundActivator::particleForGravel)
      .Field("LeveledGroundPatches", &GroundActivator::LeveledGroundPatches)
      .Method("ActivePatch", &GroundActivator::ActivePatch)
      .Method("ActiveTrack", &GroundActivator::ActiveTrack);
  // Only the public members are listed; the private flags that guard the pour and the report start
  // from their in-class values. gravelFillCount is reported when it equals 4 exactly and then
  // becomes 5, so a level that starts it at 2 needs two more loads, and one that starts it at 5
  // gets no gravel report. gravelStones needs at least five entries for the last load to show a
  // heap, since the count is already 5 by then and picks index 4; with fewer entries the report
  // still goes out.
  r.Class<CollectRail>("CollectRail")
      .Field("tracks", &CollectRail::tracks)
      .Field("patches", &CollectRail::patches)
      .Field("rail", &CollectRail::rail)
      .Field("patch", &CollectRail::patch)
      .Field("railsHasSet", &CollectRail::railsHasSet)
      .Field("railsPatchHasSet", &CollectRail::railsPatchHasSet)
      .Field("railCount", &CollectRail::railCount)
      .Field("railPatchCount", &CollectRail::railPatchCount)
      .Field("gravelFillCount", &CollectRail::gravelFillCount)
      .Field("gravelFillObj", &CollectRail::gravelFillObj)
      .Field("particleForGravel", &CollectRail::particleForGravel)
      .Field("gravelStones", &CollectRail::gravelStones);
  // No fields: a level can place this component but has nothing to set on it. Its rock count is
  // kept in ConstructionState, where ResetLevelCounters clears it.
  r.Class<DrillCrush>("DrillCrush");
  r.Class<BladeCutter>("BladeCutter").Field("SmallrocksParent", &BladeCutter::SmallrocksParent);
  // `speed` is declared once, on the spinners' shared base; the drill's is per second, the
  // drum's per frame. More than half a turn a frame reads as turning the other way.
  r.Class<RotateDrill>("RotateDrill")
      .Field<float>("speed", &RotateDrill::speed, FieldHint("degrees per second"));
  // The explicit float is needed because a pointer to an inherited member has the base class in
  // its type, which does not match this class when the template deduces it. As for the range, a
  // drum turned 200 degrees a frame looks the same as one turned -160.
  r.Class<RotateBlader>("RotateBlader")
      .Field<float>("speed", &RotateBlader::speed, FieldHint("degrees per frame").Range(-180, 180));
  r.Class<ObjectShake>("ObjectShake")
      .Field("shake_decay", &ObjectShake::shake_decay)
      .Field("shake_intensity", &ObjectShake::shake_intensity)
      .Field("life", &ObjectShake::life)
      .Method("Shake", &ObjectShake::Shake);
  r.Class<RailPlace>("RailPlace").Field("railTracks", &RailPlace::railTracks);
  r.Class<RailCheck>("RailCheck")
      .Field("railZone", &RailCheck::railZone)
      .Field("railsMissedCallBack", &RailCheck::railsMissedCallBack)
      .Method("CheckZone", &RailCheck::CheckZone);
  // Requests to pick up or place a mine are not fields here. They wait in ConstructionState as
  // Pick and Drop until this component consumes them, and ResetLevelCounters leaves both as they
  // are.
  r.Class<RayCharacter>("RayCharacter")
      .Field("PickButton", &RayCharacter::PickButton)
      .Field("DropButton", &RayCharacter::DropButton)
      .Field("Hand", &RayCharacter::Hand)
      .Field("bomb", &RayCharacter::bomb)
      .Field("bigRock", &RayCharacter::bigRock);
  // The fall count is shared through ConstructionState, so it belongs to the run and not to one
  // placed component.
  r.Class<RockDropCheck>("RockDropCheck");
  // The number of patches or rails a task needs is the compile-time constant kPerTask, 6, so a
  // level cannot change it through a field.
  r.Class<CheckLevelCompletion>("CheckLevelCompletion");
  r.Class<RemovePatch>("RemovePatch");
  r.Class<CharacterCheck>("CharacterCheck");

  // The two reset operations must stay registered under these names: they are scheduled by name to
  // re-arm a side kRearmDelay seconds after it fired, and a side whose reset cannot be found would
  // stay disarmed.
  r.Class<CollisionAndTriggerHandler>("CollisionAndTriggerHandler")
      .Field("comparingTag", &CollisionAndTriggerHandler::comparingTag)
      .Field("isCollisionToBeCalled", &CollisionAndTriggerHandler::isCollisionToBeCalled)
      .Field("isDestroyAfterCollision", &CollisionAndTriggerHandler::isDestroyAfterCollision)
      .Field("collisionCallBack", &CollisionAndTriggerHandler::collisionCallBack)
      .Field("isTriggerToBeCalled", &CollisionAndTriggerHandler::isTriggerToBeCalled)
      .Field("isDestroyAfterTrigger", &CollisionAndTriggerHandler::isDestroyAfterTrigger)
      .Field("triggerCallBack", &CollisionAndTriggerHandler::triggerCallBack)
      .Method("resetTriggerBool", &CollisionAndTriggerHandler::resetTriggerBool)
      .Method("resetColliderBool", &CollisionAndTriggerHandler::resetColliderBool);
  r.Class<EnableWhenAllEnable>("EnableWhenAllEnable")
      .Field("ToCheck", &EnableWhenAllEnable::ToCheck)
      .Field("ToEnable", &EnableWhenAllEnable::ToEnable)
      .Field("SelfDestructAfter", &EnableWhenAllEnable::SelfDestructAfter);
  // Each enumerator is paired with its name by hand, so a value added to TaskGoalDone has no name
  // in the registry until a pair is added here.
  r.Enum<TaskGoalDone>("TaskGoalDone", {{"Hidden", TaskGoalDone::Hidden},
                                        {"Picked", TaskGoalDone::Picked},
                                        {"Loaded", TaskGoalDone::Loaded},
                                        {"Drawn", TaskGoalDone::Drawn}});
  // TaskGoal is described as a record, unlike the components around it, which go through Class.
  r.Record<TaskGoal>("TaskGoal")
      .Field("level", &TaskGoal::level)
      .Field("task", &TaskGoal::task)
      .Field("target", &TaskGoal::target)
      .Field("doneWhen", &TaskGoal::doneWhen)
      .Field("doneWhenShown", &TaskGoal::doneWhenShown)
      .Field("height", &TaskGoal::height);
  r.Class<TaskGoals>("TaskGoals").Field("goals", &TaskGoals::goals);
}

}  // namespace

// The only way into the two helpers above, which are local to this source. A new sensor needs its
// header included and an entry in RegisterSensors; nothing changes here.
void RegisterConstructionTypes(Registry& r) {
  RegisterGamePlayController(r);
  RegisterSensors(r);
}

}  // namespace gw
