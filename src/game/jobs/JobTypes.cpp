/*
 * Registers the job behaviours with the reflection registry, binding each class, field and method
 * to a text name. RegisterJobTypes is the way in and runs one helper per family. Where a family
 * shares its fields through a base class, most members list only the ones their row uses, with Own
 * and OwnCall turning the base's member pointers into the member class's. Within a family the base
 * is registered before the classes that name it. The strings are separate from the C++ names, so
 * renaming a member leaves its registered name as it was.
 */
#include "game/jobs/JobTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Registry.h"
#include "engine/vehicle/Joystick.h"
#include "game/jobs/CarryAndPlace.h"
#include "game/jobs/CoinsCollection.h"
#include "game/jobs/Crane.h"
#include "game/jobs/LoadCounter.h"
#include "game/jobs/SiteChecks.h"
#include "game/jobs/TwoMarkerCheck.h"
#include "game/machines/ExcavatorControlls.h"

namespace gw {

namespace {

// A base class's field or operation as one of the member class's own, so each member registers
// only the fields its row uses.
template <class T, class B, class V>
V T::*Own(V B::*member) {
  // Writing &CollectObjects::Tyres would not do, because the type of a member pointer names the
  // class that declares the member, here HookCarry. The language converts a pointer to a base's
  // member into one for a derived class implicitly, so no cast is needed. T is given by the
  // caller; B and V are deduced.
  return member;
}
// The same conversion for operations. It fits only non-const methods without arguments; one with a
// parameter or a const qualifier does not match and fails to compile.
template <class T, class B, class R>
auto OwnCall(R (B::*fn)()) -> R (T::*)() {
  return fn;
}

// This family differs from those below: the shared fields are registered once on TwoMarkerCheck,
// and the four checks name it as their base and add only their own fields and operations.
void RegisterTwoMarkerChecks(Registry& r) {
  using T = TwoMarkerCheck;
  r.Class<T>("TwoMarkerCheck")
      .Field("Col1", &T::Col1)
      .Field("Col2", &T::Col2)
      .Field("ColissionOne", &T::ColissionOne)
      .Field("ColissionTwo", &T::ColissionTwo)
      .Field("MatIndex", &T::MatIndex, FieldHint("material index").AtLeast(0));
  r.Class<HandColCheck, T>("HandColCheck")
      .Field("attach_Hand", &HandColCheck::attach_Hand)
      .Field("HandColBtn", &HandColCheck::HandColBtn)
      .Method("TrainingDone", &HandColCheck::TrainingDone);
  // ArmColCheck has two finishing operations where HandColCheck has one, and both classes register
  // attach_Hand for themselves.
  r.Class<ArmColCheck, T>("ArmColCheck")
      .Field("attach_Hand", &ArmColCheck::attach_Hand)
      .Field("ArmColBtn", &ArmColCheck::ArmColBtn)
      .Method("TrainingDone", &ArmColCheck::TrainingDone)
      .Method("FirstLevelDone", &ArmColCheck::FirstLevelDone);
  r.Class<DumperColCheck, T>("DumperColCheck")
      .Field("DumperColBtn", &DumperColCheck::DumperColBtn)
      .Method("TruckBackTrainingDone", &DumperColCheck::TruckBackTrainingDone)
      .Method("Done", &DumperColCheck::Done);
  r.Class<DetachBucket, T>("DetachBucket")
      .Field("DummyBucket", &DetachBucket::DummyBucket)
      .Field("Parking", &DetachBucket::Parking)
      .Field("DetachBucketBtn", &DetachBucket::DetachBucketBtn)
      .Field("BoxTriggerObj", &DetachBucket::BoxTriggerObj)
      .Method("DetachBucketNow", &DetachBucket::DetachBucketNow);
}

void RegisterCarryAndPlace(Registry& r) {
  using H = HookCarry;
  // The base is registered without fields, so each member class decides which of them it offers
  // under its own name.
  r.Class<H>("HookCarry");
  // Roof and Log are left out because the lesson row has no such kinds, so this hook would never
  // fill them.
  r.Class<CollectObjects, H>("CollectObjects")
      .Field("Tyres", Own<CollectObjects>(&H::Tyres))
      .Field("Pipes", Own<CollectObjects>(&H::Pipes))
      .Field("Pillars", Own<CollectObjects>(&H::Pillars))
      .Field("Tyre", Own<CollectObjects>(&H::Tyre))
      .Field("Pipe", Own<CollectObjects>(&H::Pipe))
      .Field("Pillar", Own<CollectObjects>(&H::Pillar));
  // Offers all five kinds, matching the five rows of kTaskHookKinds.
  r.Class<CollectObjectsGP, H>("CollectObjectsGP")
      .Field("Tyres", Own<CollectObjectsGP>(&H::Tyres))
      .Field("Pipes", Own<CollectObjectsGP>(&H::Pipes))
      .Field("Pillars", Own<CollectObjectsGP>(&H::Pillars))
      .Field("Tyre", Own<CollectObjectsGP>(&H::Tyre))
      .Field("Pipe", Own<CollectObjectsGP>(&H::Pipe))
      .Field("Pillar", Own<CollectObjectsGP>(&H::Pillar))
      .Field("Roofs", Own<CollectObjectsGP>(&H::Roofs))
      .Field("Roof", Own<CollectObjectsGP>(&H::Roof))
      .Field("Logs", Own<CollectObjectsGP>(&H::Logs))
      .Field("Log", Own<CollectObjectsGP>(&H::Log));

  using Z = PlacingZone;
  // Bare for the same reason as HookCarry: lessons and task levels offer different sets of kinds.
  r.Class<Z>("PlacingZone");
  // The names repeat those of the hook but mean other things: here Tyres holds the placed copies
  // that are shown one by one, and Tyre is the object standing in the zone. For each kind there is
  // a waiting flag, a list of copies, a button and a current object, the four parts that
  // PlacingZone::For puts together. The Drop...Now operations take no arguments because each one
  // fixes its kind, which lets a name alone choose what is laid.
  r.Class<TyrePlacing, Z>("TyrePlacing")
      .Field("tyreCount", Own<TyrePlacing>(&Z::tyreCount))
      .Field("loadTyre", Own<TyrePlacing>(&Z::loadTyre))
      .Field("loadPipe", Own<TyrePlacing>(&Z::loadPipe))
      .Field("loadPillar", Own<TyrePlacing>(&Z::loadPillar))
      .Field("Tyres", Own<TyrePlacing>(&Z::Tyres))
      .Field("DropTyreBtn", Own<TyrePlacing>(&Z::DropTyreBtn))
      .Field("Tyre", Own<TyrePlacing>(&Z::Tyre))
      .Field("Pipes", Own<TyrePlacing>(&Z::Pipes))
      .Field("DropPipeBtn", Own<TyrePlacing>(&Z::DropPipeBtn))
      .Field("Pipe", Own<TyrePlacing>(&Z::Pipe))
      .Field("Pillars", Own<TyrePlacing>(&Z::Pillars))
      .Field("DropPillarBtn", Own<TyrePlacing>(&Z::DropPillarBtn))
      .Field("Pillar", Own<TyrePlacing>(&Z::Pillar))
      .Method("DropTyreNow", OwnCall<TyrePlacing>(&Z::DropTyreNow))
      .Method("DropPipeNow", OwnCall<TyrePlacing>(&Z::DropPipeNow))
      .Method("DropPillarNow", OwnCall<TyrePlacing>(&Z::DropPillarNow));
  using ZG = TyrePlacingGP;
  // The lesson set plus roofs and logs. A kind added to kTaskPlacingKinds also needs its list,
  // button, flag, object and operation here if it is to be reached by name. The log's button and
  // operation are in the plural, DropLogsBtn and DropLogsNow, while its flag is loadLog.
  r.Class<ZG, Z>("TyrePlacingGP")
      .Field("tyreCount", Own<ZG>(&Z::tyreCount))
      .Field("loadTyre", Own<ZG>(&Z::loadTyre))
      .Field("loadPipe", Own<ZG>(&Z::loadPipe))
      .Field("loadPillar", Own<ZG>(&Z::loadPillar))
      .Field("Tyres", Own<ZG>(&Z::Tyres))
      .Field("DropTyreBtn", Own<ZG>(&Z::DropTyreBtn))
      .Field("Tyre", Own<ZG>(&Z::Tyre))
      .Field("Pipes", Own<ZG>(&Z::Pipes))
      .Field("DropPipeBtn", Own<ZG>(&Z::DropPipeBtn))
      .Field("Pipe", Own<ZG>(&Z::Pipe))
      .Field("Pillars", Own<ZG>(&Z::Pillars))
      .Field("DropPillarBtn", Own<ZG>(&Z::DropPillarBtn))
      .Field("Pillar", Own<ZG>(&Z::Pillar))
      .Field("loadRoof", Own<ZG>(&Z::loadRoof))
      .Field("loadLog", Own<ZG>(&Z::loadLog))
      .Field("Roofs", Own<ZG>(&Z::Roofs))
      .Field("DropRoofBtn", Own<ZG>(&Z::DropRoofBtn))
      .Field("Roof", Own<ZG>(&Z::Roof))
      .Field("Logs", Own<ZG>(&Z::Logs))
      .Field("DropLogsBtn", Own<ZG>(&Z::DropLogsBtn))
      .Field("Log", Own<ZG>(&Z::Log))
      .Method("DropTyreNow", OwnCall<ZG>(&Z::DropTyreNow))
      .Method("DropPipeNow", OwnCall<ZG>(&Z::DropPipeNow))
      .Method("DropPillarNow", OwnCall<ZG>(&Z::DropPillarNow))
      .Method("DropRoofNow", OwnCall<ZG>(&Z::DropRoofNow))
      .Method("DropLogsNow", OwnCall<ZG>(&Z::DropLogsNow));

  // LiftBox is itself the lessons' behaviour, so its own member pointers fit without Own.
  // OriginalBox is not offered, since the lesson row does not show a placed box.
  r.Class<LiftBox>("LiftBox")
      .Field("TrenchBox", &LiftBox::TrenchBox)
      .Field("Mat", &LiftBox::Mat)
      .Field("DropTrenchBoxBtn", &LiftBox::DropTrenchBoxBtn)
      .Field("BoxTriggerObj", &LiftBox::BoxTriggerObj)
      .Field("DummyTrenchBox", &LiftBox::DummyTrenchBox)
      .Field("DummyTrenchBoxTrigger", &LiftBox::DummyTrenchBoxTrigger)
      .Field("CylinderObj", &LiftBox::CylinderObj)
      .Field("AttachCylinderBtn", &LiftBox::AttachCylinderBtn)
      .Method("DropTrenchBox", &LiftBox::DropTrenchBox)
      .Method("AttachCylinder", &LiftBox::AttachCylinder);
  // LiftBox is not named as the base here, so this list stands on its own: a field added above
  // must be added here too if the task levels are to set it. The cylinder's fields and
  // DummyTrenchBoxTrigger are absent because kLiftBoxGP turns off both features.
  r.Class<LiftBoxGP>("LiftBoxGP")
      .Field("TrenchBox", Own<LiftBoxGP>(&LiftBox::TrenchBox))
      .Field("OriginalBox", Own<LiftBoxGP>(&LiftBox::OriginalBox))
      .Field("DummyTrenchBox", Own<LiftBoxGP>(&LiftBox::DummyTrenchBox))
      .Field("DropTrenchBoxBtn", Own<LiftBoxGP>(&LiftBox::DropTrenchBoxBtn))
      .Method("DropTrenchBox", OwnCall<LiftBoxGP>(&LiftBox::DropTrenchBox));
}

void RegisterCrane(Registry& r) {
  using H = hookScript;
  // The running state is registered beside the references, so a crane can be given a starting
  // state, for example i at 1 with the first log already laid. The lower bound on i matters
  // because it indexes both log lists. showPickHelp and showDropHelp must keep these exact names,
  // since OnTriggerEnter passes them to Invoke as text.
  r.Class<H>("hookScript")
      .Field("hookLog", &H::hookLog)
      .Field("buildingLogs", &H::buildingLogs)
      .Field("groundLogs", &H::groundLogs)
      .Field("pickLogHelp", &H::pickLogHelp)
      .Field("dropLogHelp", &H::dropLogHelp)
      .Field("gpController", &H::gpController)
      .Field("inGroundLogs", &H::inGroundLogs)
      .Field("atRoof", &H::atRoof)
      .Field("isDropable", &H::isDropable)
      .Field("i", &H::i, FieldHint("logs laid").AtLeast(0))
      .Method("pickLog", &H::pickLog)
      .Method("dropLog", &H::dropLog)
      .Method("showPickHelp", &H::showPickHelp)
      .Method("showDropHelp", &H::showDropHelp);

  using C = CraneControls;
  // The 0.01 bound on both rope stops equals the floor StepRope applies itself, so a smaller value
  // set in code is still held there. Rope_Speed may not be negative, which would reverse the
  // stick's direction for the rope, while Base_Speed may, so that a level can choose which way the
  // turntable swings. The two Movement values are overwritten from the joystick at each physics
  // step.
  r.Class<C>("CraneControls")
      .Field("hook", &C::hook)
      .Field("craneBase", &C::craneBase)
      .Field("JoyStick", &C::JoyStick)
      .Field("TouchPad", &C::TouchPad)
      .Field("VerticalMovement", &C::VerticalMovement)
      .Field("HorizontalMovement", &C::HorizontalMovement)
      .Field("VerticalTouchPadMovement", &C::VerticalTouchPadMovement)
      .Field("HorizontalTouchPadMovement", &C::HorizontalTouchPadMovement)
      .Field("FingerDown", &C::FingerDown)
      .Field("Rope_Speed", &C::Rope_Speed, FieldHint("rope scale per physics step").AtLeast(0))
      .Field("Base_Speed", &C::Base_Speed, FieldHint("degrees per physics step").Range(-30, 30))
      .Field("Rope_Min", &C::Rope_Min, FieldHint("rope scale").AtLeast(0.01))
      .Field("Rope_Max", &C::Rope_Max, FieldHint("rope scale").AtLeast(0.01))
      .Field("hookBlock", &C::hookBlock);
}

void RegisterLoadCounters(Registry& r) {
  using L = LoadCounter;
  // Again a base without fields: the five counters below share its storage and choose from it, one
  // of them under names of its own.
  r.Class<L>("LoadCounter");
  // The only counter here that offers the _L7 lists as well as the _L5 ones.
  r.Class<Digging, L>("Digging")
      .Field("once", Own<Digging>(&L::once))
      .Field("gravelFillCount", Own<Digging>(&L::gravelFillCount))
      .Field("loadGravel", Own<Digging>(&L::loadGravel))
      .Field("gravelObjFor_L5", Own<Digging>(&L::gravelObjFor_L5))
      .Field("gravelObjFor_L7", Own<Digging>(&L::gravelObjFor_L7))
      .Field("gravelFillObj", Own<Digging>(&L::gravelFillObj))
      .Field("particleForGravel", Own<Digging>(&L::particleForGravel))
      .Field("gravelStonesFor_L5", Own<Digging>(&L::gravelStonesFor_L5))
      .Field("arrowsFor_L5", Own<Digging>(&L::arrowsFor_L5))
      .Field("gravelStonesFor_L7", Own<Digging>(&L::gravelStonesFor_L7))
      .Field("updateTaskOnce", Own<Digging>(&L::updateTaskOnce))
      .Field("ExCD", Own<Digging>(&L::ExCD));
  // Uses the single gravelStones list instead of lists per level, and adds LevelDone as an
  // operation.
  r.Class<Unloading, L>("Unloading")
      .Field("once", Own<Unloading>(&L::once))
      .Field("gravelFillCount", Own<Unloading>(&L::gravelFillCount))
      .Field("loadGravel", Own<Unloading>(&L::loadGravel))
      .Field("gravelFillObj", Own<Unloading>(&L::gravelFillObj))
      .Field("particleForGravel", Own<Unloading>(&L::particleForGravel))
      .Field("gravelStones", Own<Unloading>(&L::gravelStones))
      .Field("updateTaskOnce", Own<Unloading>(&L::updateTaskOnce))
      .Method("LevelDone", OwnCall<Unloading>(&L::LevelDone));
  // One hint shared by the three revealLevel fields below, so their lower bound cannot drift
  // apart.
  const FieldHint levelIndex = FieldHint("level index").AtLeast(0);
  // Drops the _L7 lists of Digging and adds revealLevel, so the level is a value set on the
  // object.
  r.Class<DiggingGP, L>("DiggingGP")
      .Field("once", Own<DiggingGP>(&L::once))
      .Field("gravelFillCount", Own<DiggingGP>(&L::gravelFillCount))
      .Field("loadGravel", Own<DiggingGP>(&L::loadGravel))
      .Field("gravelObjFor_L5", Own<DiggingGP>(&L::gravelObjFor_L5))
      .Field("gravelFillObj", Own<DiggingGP>(&L::gravelFillObj))
      .Field("particleForGravel", Own<DiggingGP>(&L::particleForGravel))
      .Field("gravelStonesFor_L5", Own<DiggingGP>(&L::gravelStonesFor_L5))
      .Field("arrowsFor_L5", Own<DiggingGP>(&L::arrowsFor_L5))
      .Field("updateTaskOnce", Own<DiggingGP>(&L::updateTaskOnce))
      .Field("ExCD", Own<DiggingGP>(&L::ExCD))
      .Field("revealLevel", Own<DiggingGP>(&L::revealLevel), levelIndex);
  // The fields of Unloading plus BrokenRoad and revealLevel, with the same LevelDone operation.
  r.Class<UnloadingGP, L>("UnloadingGP")
      .Field("once", Own<UnloadingGP>(&L::once))
      .Field("gravelFillCount", Own<UnloadingGP>(&L::gravelFillCount))
      .Field("loadGravel", Own<UnloadingGP>(&L::loadGravel))
      .Field("gravelFillObj", Own<UnloadingGP>(&L::gravelFillObj))
      .Field("particleForGravel", Own<UnloadingGP>(&L::particleForGravel))
      .Field("gravelStones", Own<UnloadingGP>(&L::gravelStones))
      .Field("BrokenRoad", Own<UnloadingGP>(&L::BrokenRoad))
      .Field("updateTaskOnce", Own<UnloadingGP>(&L::updateTaskOnce))
      .Field("revealLevel", Own<UnloadingGP>(&L::revealLevel), levelIndex)
      .Method("LevelDone", OwnCall<UnloadingGP>(&L::LevelDone));
  // The loader's names for the counter's own fields: the count, the load flag, the block in
  // the bucket, the placed blocks and the drop points' arrows.
  r.Class<BulldozerLoading, L>("BulldozerLoading")
      .Field("once", Own<BulldozerLoading>(&L::once))
      .Field("blockCount", Own<BulldozerLoading>(&L::gravelFillCount))
      .Field("loadBlock", Own<BulldozerLoading>(&L::loadGravel))
      .Field("BlockObj", Own<BulldozerLoading>(&L::gravelFillObj))
      .Field("RoadBlocks", Own<BulldozerLoading>(&L::gravelStonesFor_L5))
      .Field("DummyRoadBlocks", Own<BulldozerLoading>(&L::DummyRoadBlocks))
      .Field("arrowsForBlocks", Own<BulldozerLoading>(&L::arrowsFor_L5))
      .Field("updateTaskOnce", Own<BulldozerLoading>(&L::updateTaskOnce))
      .Field("ExCD", Own<BulldozerLoading>(&L::ExCD))
      .Field("revealLevel", Own<BulldozerLoading>(&L::revealLevel), levelIndex);

  using B = TruckBackHandler;
  // Stands outside the counter family: it names no base and its members are its own, so plain
  // member pointers are enough.
  r.Class<B>("TruckBackHandler")
      .Field("TruckBBackObj", &B::TruckBBackObj)
      .Field("JoyStick", &B::JoyStick)
      .Field("VerticalMovement", &B::VerticalMovement)
      .Field("HorizontalMovement", &B::HorizontalMovement)
      .Field("BackUpperLimit", &B::BackUpperLimit)
      .Field("BackLowerLimit", &B::BackLowerLimit)
      .Field("FingerDown", &B::FingerDown);
}

// Only the sound can be set by name. The coin's worth, the controller and the scoring operation
// come from the constant row in the coin code, so changing them means changing that row.
void RegisterCoins(Registry& r) {
  r.Class<CoinPickUp>("CoinPickUp");
  r.Class<CoinsCollection, CoinPickUp>("CoinsCollection")
      .Field("CoinCollect", Own<CoinsCollection>(&CoinPickUp::CoinCollect));
}

}  // namespace

// A new job class stays unknown to the registry until one of these helpers registers it, and a new
// helper has no effect until it is called here. The helpers above name no base from one another,
// so their order among themselves is free.
void RegisterJobTypes(Registry& r) {
  RegisterTwoMarkerChecks(r);
  RegisterCarryAndPlace(r);
  RegisterCrane(r);
  RegisterLoadCounters(r);
  RegisterCoins(r);
  RegisterSiteChecks(r);
}

}  // namespace gw
