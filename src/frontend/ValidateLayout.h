#pragma once
// The layout rule of the validator: every widget of a scene lies inside the screen at the
// canvas's reference size and, at the same height, at 4:3 and at 21:9.

#include <string>
#include <vector>

#include "engine/scene/SceneFile.h"

namespace gw {

// Checks the widgets (objects with a Graphic or a control) under every root canvas of a
// built scene, shown or hidden: a hidden panel is shown at some point, and then it must fit.
// `built` must hold sources (BuildScene with keepSources); errors point at the object in
// `file`, or at the nearest object above it that `file` wrote.
std::vector<SceneError> CheckLayout(const BuiltScene& built, const std::string& file);

}  // namespace gw
