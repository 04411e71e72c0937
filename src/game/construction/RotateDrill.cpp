/*
 * Turns an object each frame while its switch in ConstructionState is on, with one shared Update
 * steered by a table per tool.
 */
#include "game/construction/RotateDrill.h"

#include "engine/core/World.h"

namespace gw {

namespace {

const SpinnerTraits kDrill{.toolSwitch = &ConstructionState::CrusherRotate,
                           .axis = vec3::Forward,
                           .space = Space::Self,
                           .perSecond = true};
const SpinnerTraits kDrum{.toolSwitch = &ConstructionState::BladerRotate,
                          .axis = vec3::Up,
                          .space = Space::World,
                          .perSecond = false};

}  // namespace

void ToolSpinner::Start() { ConstructionState::Of(GetRun()).*traits_.toolSwitch = false; }

void ToolSpinner::Update() {
  if (!(ConstructionState::Of(GetRun()).*traits_.toolSwitch)) return;
  // At speed 90 and a frame of 0.02 s, the drill turns 1.8 degrees and the drum the full 90.
  float degrees = traits_.perSecond ? speed * GetWorld().GetTime().deltaTime : speed;
  GetTransform().Rotate(traits_.axis, degrees, traits_.space);
}

// The base keeps a reference to the table, not a copy, so the table has to outlive the spinner.
RotateDrill::RotateDrill() : ToolSpinner(kDrill) {}
RotateBlader::RotateBlader() : ToolSpinner(kDrum) {}

}  // namespace gw
