#pragma once

namespace gw {

class Registry;

// Registers the machine parts every mode drives: the excavator's arm joysticks and the truck's
// tipper.
void RegisterMachineTypes(Registry& r);

}  // namespace gw
