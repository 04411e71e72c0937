/*
 * Describes the construction behaviours to the registry, one chain per class: Class opens the
 * entry under a name, and the Field and Method calls chained to it add members by name and member
 * pointer. It creates no behaviour and keeps no state of its own; what it changes is the registry
 * passed in. Private working state, such as rail counts and the carried mine, stays out of the
 * entries, so the behaviours manage it themselves.
 */
#include "game/construction/SensorTypes.h"

#include "engine/reflect/Registry.h"
#include "engine/vehicle/Joystick.h"
#include "game/construction/BlackOut.h"
#include "game/construction/CharacterCheck.h"
#include "game/construction/CheckLevelCompletion.h"
#include "game/construction/CollectRail.h"
#include "game/construction/CollisionAndTriggerHandler.h"
#include "game/construction/DrillCrush.h"
#include "game/construction/EnableWhenAllEnable.h"
#include "game/construction/GroundActivator.h"
#include "game/construction/ObjectShake.h"
#include "game/construction/RailCheck.h"
#include "game/construction/RailPlace.h"
#include "game/construction/RayCharacter.h"
#include "game/construction/RemovePatch.h"
#include "game/construction/RockDropCheck.h"
#include "game/construction/RotateDrill.h"
#include "game/construction/TruckTipper.h"

namespace gw {

void RegisterConstructionSensorTypes(Registry& r) {
  // The strings are plain literals, separate from the C++ identifiers: renaming railTrackActvated
  // in the class alone would leave its registered name unchanged. The two spellings match
  // throughout this function.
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
  // particleForGravel is also registered for GroundActivator; each Field call is chained to its
  // own Class call and takes a pointer into that class, so the two entries are separate.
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
  r.Class<DrillCrush>("DrillCrush");
  r.Class<BladeCutter>("BladeCutter").Field("SmallrocksParent", &BladeCutter::SmallrocksParent);
  // `speed` is declared once, on the spinners' shared base.
  r.Class<RotateDrill>("RotateDrill").Field<float>("speed", &RotateDrill::speed);
  // The expression &RotateBlader::speed has type float ToolSpinner::*, because the member belongs
  // to the base. C++ converts such a pointer to one for the derived class implicitly, and float is
  // spelled out here rather than left to deduction.
  r.Class<RotateBlader>("RotateBlader").Field<float>("speed", &RotateBlader::speed);
  // shake_intensity is read only when Shake runs, so a new value takes effect at the next shake;
  // shake_decay is read on each shaking frame and life on every update.
  r.Class<ObjectShake>("ObjectShake")
      .Field("shake_decay", &ObjectShake::shake_decay)
      .Field("shake_intensity", &ObjectShake::shake_intensity)
      .Field("life", &ObjectShake::life)
      .Method("Shake", &ObjectShake::Shake);
  // The order of railTracks matters: the third rail to arrive shows railTracks[2]. If the list is
  // shorter than the count, the extra rail shows no track.
  r.Class<RailPlace>("RailPlace").Field("railTracks", &RailPlace::railTracks);
  // Has no fields to set: the threshold of six is a constant in its source file, and its count
  // starts at 0.
  r.Class<RailCheck>("RailCheck");
  // bomb and bigRock are overwritten when the ray finds a new mine or free rock, so a value set
  // through these fields lasts only until then. The mine in hand is private and is not registered.
  r.Class<RayCharacter>("RayCharacter")
      .Field("PickButton", &RayCharacter::PickButton)
      .Field("DropButton", &RayCharacter::DropButton)
      .Field("Hand", &RayCharacter::Hand)
      .Field("bomb", &RayCharacter::bomb)
      .Field("bigRock", &RayCharacter::bigRock);
  // Its count is held in ConstructionState, not in the component, so there is no field to list.
  r.Class<RockDropCheck>("RockDropCheck");
  r.Class<CheckLevelCompletion>("CheckLevelCompletion");
  // Likewise keeps its count, countMarkers, in ConstructionState, where all markers add to the
  // same number.
  r.Class<RemovePatch>("RemovePatch");
  r.Class<CharacterCheck>("CharacterCheck");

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
  r.Class<BlackOut>("BlackOut").Method("HideBO", &BlackOut::HideBO);
  r.Class<TruckTipper>("TruckTipper")
      .Field("JoyStick", &TruckTipper::JoyStick)
      .Field("Bed", &TruckTipper::Bed)
      .Field("Load", &TruckTipper::Load)
      .Field("DropPoint", &TruckTipper::DropPoint)
      .Field("MaxAngle", &TruckTipper::MaxAngle)
      .Field("ReleaseAngle", &TruckTipper::ReleaseAngle)
      .Field("speed", &TruckTipper::speed)
      .Field("SlideTime", &TruckTipper::SlideTime);
}

}  // namespace gw
