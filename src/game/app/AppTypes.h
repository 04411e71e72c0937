#pragma once

namespace gw {

class Registry;

// Registers the app frame's components, enums and records.
void RegisterAppTypes(Registry& r);

}  // namespace gw
