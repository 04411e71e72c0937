/*
 * Reacts to the tag of whatever enters the patch's trigger: vehicles are counted, gravel appears
 * after a delay, a roller swaps in the leveled ground, and a hook lays what it carries. The
 * patch's trackIndex picks the matching entry in each list. Update watches the dumper's last pile
 * and lowers the bed once that pile is inactive.
 */
#include "game/construction/GroundActivator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/construction/CollectRail.h"
#include "game/construction/ConstructionState.h"
#include "game/machines/GroundCounter.h"

namespace gw {

namespace {

constexpr float kCarriedDestroyDelay = 0.1f;
// The dumper is empty once its last gravel pile has left.
constexpr int kLastDumperPile = 5;

void CountGround(const GameObject& vehicle) {
  // Every trigger entry adds one, so a vehicle that leaves and returns counts again.
  if (GroundCounter* counter = FindGroundCounter(vehicle)) ++counter->groundCount;
}

void TakeRotation(GameObject& object, const Ref<GameObject>& pose) {
  if (pose) object.GetTransform().SetRotation(pose->GetTransform().Rotation());
}

}  // namespace

void GroundActivator::OnTriggerEnter(Collider& other) {
  GameObject& go = other.GetGameObject();
  if (other.CompareTag("Truck")) {
    activated = true;
    ++counting_;
    Invoke("ActivePatch", 1.5f);
    CountGround(go);
  }
  if (other.CompareTag("Dumper")) {
    Log::Info("dumper");
    CountGround(go);
  }
  if (other.CompareTag("DumperBack")) {
    Log::Info("dumper back");
    if (onceRotate_) {
      onceRotate_ = false;
      // From here woodPatch refers to the tipped bed, which is how Update finds the object to
      // lower.
      woodPatch = go;
      TakeRotation(go, dumperBackRotation);
      SetActiveIfSet(particleForGravel, true);
    }
    // This sits outside the once-only block, so each entry of the bed schedules the gravel again.
    Invoke("ActivePatch", 1.0f);
  }
  if (other.CompareTag("RoadRoller")) {
    if (GameObject* leveled = EntryAt(LeveledGroundPatches, trackIndex)) leveled->SetActive(true);
    // Only the renderer goes off, so the patch stays active and its trigger keeps working.
    SetMeshShown(false);
    CountGround(go);
  }
  if (other.CompareTag("Hook")) {
    railTrackActvated = true;
    excavatorHook = go.GetComponentInParent<CollectRail>();
    if (CollectRail* hook = excavatorHook.Get()) LayFromHook(*hook);
  }
}

void GroundActivator::LayFromHook(CollectRail& hook) {
  // An inactive railTrack means nothing is laid yet. The guard closes after laying only if the
  // hook's entry at trackIndex is that same object. Rail and patch are tested separately, so one
  // contact can lay both.
  if (railTrack && !railTrack->ActiveSelf() && hook.CarriesRail()) {
    ++hook.railCount;
    if (GameObject* laid = EntryAt(hook.tracks, trackIndex)) laid->SetActive(true);
    HideAndDestroy(*hook.rail, kCarriedDestroyDelay);
  }
  if (railPatch && !railPatch->ActiveSelf() && hook.CarriesPatch()) {
    SetActiveIfSet(woodPatch, true);
    ++hook.railPatchCount;
    if (GameObject* laid = EntryAt(hook.patches, trackIndex)) laid->SetActive(true);
    HideAndDestroy(*hook.patch, kCarriedDestroyDelay);
  }
}

void GroundActivator::ActivePatch() {
  SetMeshShown(true);
  if (GameObject* pile = EntryAt(dumperGravelPatches, trackIndex)) pile->SetActive(false);
}

void GroundActivator::ActiveTrack() {
  // Needs an earlier hook contact to have stored the collector. Unlike LayFromHook, it neither
  // checks for a laid rail nor raises railCount.
  CollectRail* hook = excavatorHook.Get();
  if (!hook) return;
  if (GameObject* laid = EntryAt(hook->tracks, trackIndex)) laid->SetActive(true);
  if (GameObject* carried = hook->rail.Get()) HideAndDestroy(*carried, kCarriedDestroyDelay);
}

void GroundActivator::Update() {
  // Index 5 needs at least six piles; with a shorter list Update does nothing.
  const Ref<GameObject>* last = static_cast<int>(dumperGravelPatches.size()) > kLastDumperPile
                                    ? &dumperGravelPatches[kLastDumperPile]
                                    : nullptr;
  if (!last || !*last || (*last)->ActiveSelf()) return;
  // Repeats every frame while the last pile is inactive, so the bed is held in the lowered pose.
  if (GameObject* bed = woodPatch.Get()) TakeRotation(*bed, dumperBackLowerRotation);
  SetActiveIfSet(particleForGravel, false);
}

void GroundActivator::SetMeshShown(bool shown) {
  if (Renderer* mesh = GetComponent<Renderer>()) mesh->SetEnabled(shown);
}

}  // namespace gw
