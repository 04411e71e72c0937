#pragma once

namespace gw {

class Registry;

// Registers the excavator's arm controls.
void RegisterExcavatorTypes(Registry& r);

}  // namespace gw
