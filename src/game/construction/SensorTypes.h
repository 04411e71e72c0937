#pragma once

namespace gw {

class Registry;

// Registers the construction levels' sensors and scene props.
void RegisterConstructionSensorTypes(Registry& r);

}  // namespace gw
