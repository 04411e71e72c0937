#pragma once

namespace gw {

class Registry;

// Registers the work checks the lessons and the task levels share: the two-marker checks, the
// load counters, the hook and placing zone and the coin pick-ups.
void RegisterJobTypes(Registry& r);

}  // namespace gw
