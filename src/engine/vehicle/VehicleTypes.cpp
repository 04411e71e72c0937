#include "engine/vehicle/VehicleTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterVehicleTypes(Registry&) {}

}  // namespace gw
