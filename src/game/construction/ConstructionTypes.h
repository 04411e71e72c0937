#pragma once

namespace gw {

class Registry;

// Registers the construction mode's components: the level list, the level controller and
// the screen controller of the app template.
void RegisterConstructionTypes(Registry& r);

}  // namespace gw
