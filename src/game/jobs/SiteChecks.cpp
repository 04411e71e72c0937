/*
 * Turns trigger contacts into level reports for two jobs. The callbacks swap scene objects between
 * two looks and keep the state in a few flags; the end of a job is put off with Invoke, and the
 * method named there sends kComplete to the controller. The strings given to Invoke are names
 * RegisterSiteChecks registers, so a rename has to touch both places.
 */
#include "game/jobs/SiteChecks.h"

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "game/app/SceneLookup.h"
#include "game/jobs/LevelReport.h"

namespace gw {

namespace {

constexpr std::string_view kTaskController = "GameTasksController";
constexpr LevelCall kComplete{.operation = "GameComplete"};

}  // namespace

void DestroyBuilding::OnTriggerStay(Collider& other) {
  bool fell = false;
  if (other.CompareTag(kBackTag))
    fell = Destroy(backSideDestroyed_, Original_Back, Breakable_Back);
  else if (other.CompareTag(kFrontTag))
    fell = Destroy(frontSideDestroyed_, Original_Front, Breakable_Front);
  // Stays repeat, but Destroy returns true once per side. Back first: the front flag is still
  // false, so the other side is asked for; later back stays return here; the front's fall then
  // finds both flags set and reports.
  if (!fell || reported_) return;
  if (!backSideDestroyed_ || !frontSideDestroyed_) {
    ShowObjective(GetWorld(), kTaskController, kOtherSide);
    return;
  }
  reported_ = true;
  ShowObjective(GetWorld(), kTaskController, kWellDone);
  Invoke("LevelDone", kDoneDelay);
}

bool DestroyBuilding::Destroy(bool& destroyed, const Ref<GameObject>& original,
                              const Ref<GameObject>& broken) {
  // A side's collider is normally on its intact model and goes with it; one placed elsewhere
  // goes on being met, and a side knocked down once stays down without a word more.
  if (destroyed) return false;
  // The reference is the caller's own side flag, so OnTriggerStay counts this fall when it tests
  // both sides.
  destroyed = true;
  SetActiveIfSet(original, false);
  SetActiveIfSet(broken, true);
  return true;
}

void DestroyBuilding::LevelDone() { CallLevel(GetWorld(), kTaskController, kComplete); }

void MixerLevelCol::OnTriggerStay(Collider& other) {
  if (!other.CompareTag(kMixerTag)) return;
  for (const Ref<GameObject>& object : ObjectsToHide) SetActiveIfSet(object, false);
  for (const Ref<GameObject>& object : ObjectsToShow) SetActiveIfSet(object, true);
}

void MixerLevelCol::OnTriggerExit(Collider& other) {
  // Once mixing_ is set, leaving the zone no longer swaps the objects back.
  if (mixing_ || !other.CompareTag(kMixerTag)) return;
  for (const Ref<GameObject>& object : ObjectsToShow) SetActiveIfSet(object, false);
  for (const Ref<GameObject>& object : ObjectsToHide) SetActiveIfSet(object, true);
}

void MixerLevelCol::StartMixing() {
  if (mixing_) return;
  mixing_ = true;
  if (GameObject* mixer = MixerObj.Get())
    if (auto* drum = mixer->GetComponent<Animation>()) {
      drum->SetEnabled(true);
      // Its default clip, or else its first: the drum's turn.
      if (!drum->IsPlaying() && !drum->Play() && !drum->clips.empty())
        drum->Play(drum->clips.front().name);
    }
  // Reached even when MixerObj is unset or has no Animation, so the level still ends without a
  // drum.
  levelDone();
}

void MixerLevelCol::levelDone() { Invoke("levelDoneNow", kMixingTime); }

void MixerLevelCol::levelDoneNow() {
  // levelDone can also be called apart from StartMixing, so several calls may be pending; the
  // first reports.
  if (reported_) return;
  reported_ = true;
  CallLevel(GetWorld(), kTaskController, kComplete);
}

void RegisterSiteChecks(Registry& r) {
  r.Class<DestroyBuilding>("DestroyBuilding")
      .Field("Original_Back", &DestroyBuilding::Original_Back)
      .Field("Original_Front", &DestroyBuilding::Original_Front)
      .Field("Breakable_Back", &DestroyBuilding::Breakable_Back)
      .Field("Breakable_Front", &DestroyBuilding::Breakable_Front)
      .Method("LevelDone", &DestroyBuilding::LevelDone);
  r.Class<MixerLevelCol>("MixerLevelCol")
      .Field("ObjectsToHide", &MixerLevelCol::ObjectsToHide)
      .Field("ObjectsToShow", &MixerLevelCol::ObjectsToShow)
      .Field("MixerObj", &MixerLevelCol::MixerObj)
      .Method("StartMixing", &MixerLevelCol::StartMixing)
      .Method("levelDone", &MixerLevelCol::levelDone)
      .Method("levelDoneNow", &MixerLevelCol::levelDoneNow);
}

}  // namespace gw
