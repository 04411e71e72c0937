#pragma once
// Draws the world's particle emitters as soft round sprites facing the camera, after the
// solid world (depth tested, not depth written). Lives in the window's GL context: made
// after it, destroyed before it.

#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace gw {

class Run;

class ParticlePainter {
 public:
  ParticlePainter();
  ~ParticlePainter();
  ParticlePainter(const ParticlePainter&) = delete;
  ParticlePainter& operator=(const ParticlePainter&) = delete;

  // Builds the shader; false with `error` when the driver refuses it.
  bool Init(std::string& error);
  // Frees the GL objects; call while the context is current, before it goes.
  void Release();
  // `right` and `up`: the camera's, in world space.
  void Draw(Run& run, const Mat4& viewProjection, Vec3 right, Vec3 up);

 private:
  struct Gl;
  std::unique_ptr<Gl> gl_;
};

}  // namespace gw
