#pragma once

namespace gw {

class Registry;

// Registers the look controls: the orbit and aim cameras, the scenery animators and the
// developer capture camera.
void RegisterCameraTypes(Registry& r);

}  // namespace gw
