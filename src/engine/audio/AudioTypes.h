#pragma once

namespace gw {

class Registry;

// Registers this module's component classes, enums and records.
void RegisterAudioTypes(Registry& r);

}  // namespace gw
