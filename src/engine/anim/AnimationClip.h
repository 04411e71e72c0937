#pragma once
// Legacy animation clips: data written in scene files.
//
// A clip has a length, keyframed curves that drive the local position, rotation (Euler
// degrees, interpolated per angle, so a swing of 90 degrees or more goes the way the keys
// say) or scale of the object or of a child reached by a name path ("Arm/Bucket"), and
// events that call an operation by name on the object when the playhead passes them.

#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace gw {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
enum class CurveProperty { LocalPosition, LocalRotation, LocalScale };
enum class CurveInterpolation { Linear, Smooth, Constant };

struct Keyframe {
  float time = 0;
  Vec3 value{0, 0, 0};
};

struct AnimationCurve {
  std::string path;  // child of the animated object; empty: the object itself
  CurveProperty property = CurveProperty::LocalPosition;
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  std::vector<Keyframe> keys;  // in time order

  // The value at `time`; before the first key the first value, after the last the last.
  Vec3 Evaluate(float time) const;
};

// Calls `functionName` on every component of the object that has that operation, with the
// parameter of the operation's kind (int, float or text; none for operations without one).
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  WrapMode wrapMode = WrapMode::Default;  // Default: the Animation's wrap mode
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;
};

}  // namespace gw
