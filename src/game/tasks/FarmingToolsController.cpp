/*
 * Relays the farming buttons to whichever machine is current, and shows the tools that the saved
 * progress marks as unlocked. Each click handler names a tool reference, a controller class and a
 * method, and Forward looks these up at run time, so this code needs no machine headers. The price
 * is that the compiler does not check the strings: renaming a controller or its method means
 * changing it here as well.
 */
#include "game/tasks/FarmingToolsController.h"

#include <string>
#include <string_view>

#include "engine/reflect/EventList.h"
#include "engine/reflect/Registry.h"
#include "game/app/SavedProgress.h"

namespace gw {

namespace {

// Calls `call` on the component of class `controllerClass` on `tool`; nothing when either
// is missing (the tool is not in reach, or not built yet).
void Forward(const Ref<GameObject>& tool, std::string_view controllerClass, std::string_view call) {
  GameObject* go = tool.Get();
  if (!go) return;
  for (Component* c : go->GetComponents<Component>())
    if (c->Class().Name() == controllerClass) {
      // Only the first component with that class name gets the call.
      CallMethod(*c, call);
      return;
    }
}

}  // namespace

void FarmingToolsController::HullAttachBtnClick() {
  Forward(CurrentHullM, "HullMachineController", "HullAttachBtnClick");
}
void FarmingToolsController::HullUpDownClick() {
  Forward(CurrentHullM, "HullMachineController", "HullUpDownClick");
}
void FarmingToolsController::DrillAttachBtnClick() {
  Forward(CurrentDrillM, "DrillMachineController", "DrillAttachBtnClick");
}
void FarmingToolsController::DrillUpDownClick() {
  Forward(CurrentDrillM, "DrillMachineController", "DrillUpDownClick");
}
void FarmingToolsController::WaterAttachBtnClick() {
  Forward(CurrentWaterM, "WaterMachineController", "WaterAttachBtnClick");
}
void FarmingToolsController::WaterShowerClick() {
  Forward(CurrentWaterM, "WaterMachineController", "WaterShowerClick");
}
void FarmingToolsController::SprayAttachBtnClick() {
  Forward(CurrentSprayM, "SprayMachineController", "SprayAttachBtnClick");
}
void FarmingToolsController::SprayShowerClick() {
  Forward(CurrentSprayM, "SprayMachineController", "SprayShowerClick");
}
void FarmingToolsController::CutterAttachButtonClick() {
  Forward(CurrentHCutter, "CropCutter", "CutterAttachBtnClick");
}
// The forwarded name has a small "u" in "CutterupDownClick", unlike this handler's own name, so it
// cannot be derived from it.
void FarmingToolsController::CutterUpDownClick() {
  Forward(CurrentHCutter, "CropCutter", "CutterupDownClick");
}
// Uses the same controller class as the cutter buttons but looks for it on HarvestingMachine, not
// on CurrentHCutter.
void FarmingToolsController::PipeButtonClick() {
  Forward(HarvestingMachine, "CropCutter", "PipeButtonClick");
}

void FarmingToolsController::CheckToolsUnlocked() {
  Prefs& store = SavedProgress(GetRun());
  // A tool's place in the list is its key: Tools[0] reads "Tools0", Tools[1] "Tools1". Reordering
  // the list therefore ties tools to other saved flags, while an empty slot is skipped but keeps
  // its number. Any value other than 1 hides the tool.
  for (size_t i = 0; i < Tools.size(); ++i)
    if (GameObject* tool = Tools[i].Get())
      tool->SetActive(store.GetInt("Tools" + std::to_string(i)) == 1);
}

}  // namespace gw
