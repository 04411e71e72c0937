// What the vehicle and character tests stand on: a run of one physics step per frame and
// solid boxes to drive and walk against.
#pragma once

#include <memory>

#include "engine/core/Run.h"
#include "engine/physics/Collider.h"

namespace gw::testing_ground {

inline Run::Options OneStepPerFrame() {
  Run::Options o;
  o.clock = std::make_unique<VirtualClock>(0.02);
  return o;
}

inline GameObject& Box(Run& run, const char* name, Vec3 position, Vec3 size) {
  GameObject& go = run.GetWorld().CreateGameObject(name);
  go.GetTransform().SetPosition(position);
  go.AddComponent<BoxCollider>().SetSize(size);
  return go;
}

}  // namespace gw::testing_ground
