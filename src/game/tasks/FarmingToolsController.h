#pragma once
// The tool buttons of the farming HUD: each forwards to the controller of the tool now in its
// slot (the plough, seed drill, water tank, sprayer, the harvester's cutter head) or of the
// harvester itself. The hitch trigger of a vehicle fills a slot when a tool comes within
// reach; an empty slot, or a tool without its controller, makes its buttons do nothing.
// The tools' controllers are reached by their operations' names.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

class FarmingToolsController : public Behaviour {
 public:
  std::vector<Ref<GameObject>> Tools;  // the tools that can be locked
  Ref<GameObject> HarvestingMachine;
  Ref<GameObject> CurrentHullM;
  Ref<GameObject> CurrentWaterM;
  Ref<GameObject> CurrentSprayM;
  Ref<GameObject> CurrentDrillM;
  Ref<GameObject> CurrentHCutter;

  void HullAttachBtnClick();
  void HullUpDownClick();
  void DrillAttachBtnClick();
  void DrillUpDownClick();
  void WaterAttachBtnClick();
  void WaterShowerClick();
  void SprayAttachBtnClick();
  void SprayShowerClick();
  void CutterAttachButtonClick();
  void CutterUpDownClick();
  void PipeButtonClick();
  // Tool i is shown when the stored integer "Tools<i>" is 1, hidden otherwise.
  void CheckToolsUnlocked();
};

}  // namespace gw
