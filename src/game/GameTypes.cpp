#include "game/GameTypes.h"

#include <mutex>

#include "engine/core/EngineTypes.h"
#include "engine/reflect/Registry.h"

namespace gw {

void RegisterAllTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    Registry& r = Registry::Global();
    RegisterCoreTypes(r);
  });
}

}  // namespace gw
