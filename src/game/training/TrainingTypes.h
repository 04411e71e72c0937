#pragma once

namespace gw {

class Registry;

// Registers the classes of game/training/: the lesson controllers of the excavator and the dump
// truck, their arm and truck-bed sensors, digging, carrying and the lessons' checks (none yet).
void RegisterTrainingTypes(Registry& r);

}  // namespace gw
