#pragma once

namespace gw {

class Registry;

// Registers the settings, sound and guidance-text components and their records.
void RegisterProfileTypes(Registry& r);

}  // namespace gw
