#pragma once
// Camera shake: smooth noise added to the object's local position and rotation.
//
//   shaker.ShakeOnce(2, 10, 0, 5);   // magnitude, roughness, fade in, fade out (seconds)
//
// Each shake fades in, then straight out again; several shakes add up. The shaker moves the
// object around wherever it is placed: a follower on the same object (DrivingCamera,
// FollowCamera) tells it when it moved the object, and any other write to the transform is
// taken as the new rest pose. Shakes run in scaled time.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

class CameraShaker : public Behaviour {
 public:
  Vec3 positionInfluence{0.15f, 0.15f, 0.15f};  // units per unit of magnitude
  Vec3 rotationInfluence{1, 1, 1};              // degrees per unit of magnitude

  // Magnitude scales the shake, roughness its speed (noise periods per second).
  void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
  bool IsShaking() const { return !shakes_.empty(); }
  // Called by a follower right after it placed the object: re-applies the current offset.
  void BaseMoved();

  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Shake {
    float magnitude = 0, roughness = 0, fadeIn = 0, fadeOut = 0;
    float age = 0;
    float seed[6];  // noise offsets, one per channel
  };
  void Apply(Vec3 position, Vec3 euler);

  std::vector<Shake> shakes_;
  Vec3 offsetPosition_{};
  Vec3 offsetEuler_{};
  bool applied_ = false;
  Vec3 restPosition_{};
  Quat restRotation_ = QuatIdentity;
  Vec3 writtenPosition_{};
  Quat writtenRotation_ = QuatIdentity;
};

}  // namespace gw
