#pragma once

namespace gw {

class Registry;

// Registers the menus, the mode and lesson selection, the back keys and the exit dialogs.
void RegisterMenuTypes(Registry& r);

}  // namespace gw
