#pragma once

namespace gw {

class Registry;

// Registers the classes of game/tasks/: the task-level controller of the road-site and farming
// jobs and its level records, the farming tool buttons, the fuel gauge and the obstacle
// contact. The clock (TaskTimer) and the zone checks live in app/, shared with the lessons.
void RegisterTaskTypes(Registry& r);

}  // namespace gw
