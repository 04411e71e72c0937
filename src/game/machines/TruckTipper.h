#pragma once
// The truck's tipper: the lifter joystick's "Vertical" axis raises and lowers the bed about its
// hinge, and once the bed is steep enough the load slides off the back to the drop point
// behind the truck, where the rail zone takes the tracks.
//
// The bed turns `speed` degrees per physics step per unit of axis, between flat and
// `MaxAngle`; the load slides once per scene, over `SlideTime` seconds.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace gw {

class GameObject;
class Joystick;

class TruckTipper : public Behaviour {
 public:
  Ref<Joystick> JoyStick;     // the lifter panel's joystick
  Ref<GameObject> Bed;        // pivot at the hinge; pitched about its local x axis
  Ref<GameObject> Load;       // what the bed carries, a child of the bed until it slides
  Ref<GameObject> DropPoint;  // where the load comes to rest
  float MaxAngle = 50;
  float ReleaseAngle = 35;
  float speed = 1;
  float SlideTime = 0.8f;

  float Tilt() const { return tilt_; }
  bool Unloaded() const { return slid_; }

  void FixedUpdate() override;
  void Update() override;

 private:
  void BeginSlide(GameObject& load);

  float tilt_ = 0;
  bool sliding_ = false;
  bool slid_ = false;
  float slideElapsed_ = 0;
  Vec3 slideFrom_{};
  Quat slideFromRotation_ = QuatIdentity;
};

}  // namespace gw
