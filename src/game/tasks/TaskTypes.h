#pragma once

namespace gw {

class Registry;

// Registers the classes of game/tasks/: the task-level controller of the road-site and farming
// jobs, its count-down clock and fuel gauge (none yet).
void RegisterTaskTypes(Registry& r);

}  // namespace gw
