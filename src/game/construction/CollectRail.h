#pragma once
// The excavator's collector, on its bucket hand and on its hook: it picks up rails and rail
// patches for the sleepers (GroundActivator lays them), and counts the bucket loads of gravel
// tipped into the dumper. It tells the controller when the rails, the patches or the gravel are
// done; the gravel once the last load's pour has shown its heap in the dumper.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace gw {

class Collider;
class GameObject;

class CollectRail : public Behaviour {
 public:
  std::vector<Ref<GameObject>> tracks;   // laid rails, by sleeper
  std::vector<Ref<GameObject>> patches;  // laid patches, by sleeper
  Ref<GameObject> rail;                  // rail now carried
  Ref<GameObject> patch;                 // patch now carried
  bool railsHasSet = false;
  bool railsPatchHasSet = false;
  int railCount = 0;
  int railPatchCount = 0;
  int gravelFillCount = 0;
  Ref<GameObject> gravelFillObj;  // the gravel in the bucket
  Ref<GameObject> particleForGravel;
  std::vector<Ref<GameObject>> gravelStones;  // gravel piles shown in the dumper

  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;

  // True while a rail (or patch) hangs on the collector, not yet laid.
  bool CarriesRail() const;
  bool CarriesPatch() const;

 private:
  Sequence FillDumper();

  bool once_ = true;  // this bucket load is not counted yet
  bool loadGravel_ = false;
  bool filling_ = false;
  bool updateTaskOnce_ = true;
  bool reportAfterPour_ = false;  // the last load's report waits for its pour
};

}  // namespace gw
