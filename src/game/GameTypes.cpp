/*
 * Fills the global registry by running one registration function per area, the engine's areas
 * first and then the game's. The whole list runs inside a single call_once, so repeated calls add
 * nothing a second time. A new area's registration function takes effect only once it is called
 * from this list.
 */
#include "game/GameTypes.h"

#include <mutex>

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/EngineTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/reflect/Registry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/vehicle/VehicleTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/app/AppTypes.h"
#include "game/cameras/CameraTypes.h"
#include "game/construction/ConstructionTypes.h"
#include "game/farming/FarmingTypes.h"
#include "game/jobs/JobTypes.h"
#include "game/machines/MachineTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/profile/ProfileTypes.h"
#include "game/tasks/TaskTypes.h"
#include "game/training/TrainingTypes.h"

namespace gw {

void RegisterAllTypes() {
  // A caller arriving while another thread is still registering waits until the list is finished,
  // so no caller returns to a half-filled registry. If a registration throws, the flag stays unset
  // and the next call runs the list again.
  static std::once_flag once;
  std::call_once(once, [] {
    Registry& r = Registry::Global();
    RegisterCoreTypes(r);
    RegisterPhysicsTypes(r);
    RegisterVehicleTypes(r);
    RegisterAnimTypes(r);
    RegisterInputTypes(r);
    RegisterUiTypes(r);
    RegisterAudioTypes(r);
    RegisterRenderTypes(r);
    RegisterPlatformTypes(r);
    RegisterAppTypes(r);
    RegisterAdsTypes(r);
    RegisterMachineTypes(r);
    RegisterCameraTypes(r);
    RegisterJobTypes(r);
    RegisterConstructionTypes(r);
    RegisterTrainingTypes(r);
    RegisterTaskTypes(r);
    RegisterFarmingTypes(r);
    RegisterProfileTypes(r);
    RegisterMenuTypes(r);  // after profile: the menus hold its sound controller
  });
}

}  // namespace gw
