#pragma once
// A ground patch or rail sleeper. Vehicles passing over it count it (truck, dumper, road
// roller), the dumper's bed tips over it and spreads its gravel, and the excavator's hook lays
// the rail and the wooden patch it carries on it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class CollectRail;
class Collider;
class GameObject;

class GroundActivator : public Behaviour {
 public:
  bool activated = false;
  bool railTrackActvated = false;
  Ref<GameObject> railTrack;       // the rail laid on this sleeper, hidden until laid
  Ref<GameObject> railPatch;       // the patch laid on this sleeper, hidden until laid
  int trackIndex = 0;              // this patch's index into the lists
  Ref<CollectRail> excavatorHook;  // the hook's collector, taken on contact
  Ref<GameObject> woodPatch;
  Ref<GameObject> dumperBackRotation;                // its rotation is the dumper bed's tipped pose
  Ref<GameObject> dumperBackLowerRotation;           // its rotation is the bed's lowered pose
  std::vector<Ref<GameObject>> dumperGravelPatches;  // the gravel piles in the dumper
  Ref<GameObject> particleForGravel;
  std::vector<Ref<GameObject>> LeveledGroundPatches;  // flattened ground pieces

  // Shows the gravel on this patch; one pile leaves the dumper.
  void ActivePatch();
  // Lays the hook's carried rail on this sleeper.
  void ActiveTrack();

  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void SetMeshShown(bool shown);
  void LayFromHook(CollectRail& hook);

  int counting_ = 0;
  bool onceRotate_ = true;  // the bed is tipped over this patch once per scene
};

}  // namespace gw
