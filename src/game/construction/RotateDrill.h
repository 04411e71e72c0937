#pragma once
// The tool spinners: the crusher's drill (RotateDrill) and the blader's drum (RotateBlader) turn
// while their shared switch is on. Both tools start still in a new scene.
//
// One behaviour (ToolSpinner) with a table of differences (SpinnerTraits): the drill turns about
// its own forward axis at `speed` degrees per second; the drum about the world up axis at `speed`
// degrees per frame, so it spins faster at a higher frame rate.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/construction/ConstructionState.h"

namespace gw {

struct SpinnerTraits {
  bool ConstructionState::*toolSwitch;
  Vec3 axis;
  Space space;
  bool perSecond;  // false: `speed` degrees every frame, whatever its length
};

class ToolSpinner : public Behaviour {
 public:
  float speed = 0;  // set in the level

  void Start() override;
  void Update() override;

 protected:
  explicit ToolSpinner(const SpinnerTraits& traits) : traits_(traits) {}

 private:
  const SpinnerTraits& traits_;
};

class RotateDrill final : public ToolSpinner {
 public:
  RotateDrill();
};

class RotateBlader final : public ToolSpinner {
 public:
  RotateBlader();
};

}  // namespace gw
