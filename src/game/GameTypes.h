#pragma once

namespace gw {

class Registry;

// Registers every engine and game class with the registry, once per process.
void RegisterAllTypes();

}  // namespace gw
