#pragma once
// Cameras and lights: what the window renders the world from, and with.

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

struct Screen;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  // Cameras draw in rising depth order; the highest one is drawn last, on top.
  float depth = 0;

  // The first live camera (in scene order) of `world` on an object tagged "MainCamera", or
  // nullptr. Reads its run's LiveList<Camera>, not the object tree.
  static Camera* Main(const World& world);

  // Where `world` shows on `screen` as the window draws it from this camera: pixels from the
  // bottom-left corner, y up (possibly off the screen); nullopt when it lies behind the eye.
  std::optional<Vec2> WorldToScreenPoint(Vec3 world, const Screen& screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int listIndex_ = -1;
};

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color;
  float intensity = 1;
  float range = 10;  // point and spot lights

  // Live lights join the run's LiveList<Light>.
  void OnEnable() override;
  void OnDisable() override;

 private:
  int listIndex_ = -1;
};

}  // namespace gw
