#pragma once
// Draws the world as the main camera sees it: the sky, every live MeshRenderer of the run's
// RenderList (culled to the view, one instanced draw per mesh and look), lit by one sun with a
// shadow map, hemisphere ambient and fog, then the particles. The current quality level
// (AppServices) is read every frame and switches the shadow map and anti-aliasing.
// Lives in the window's GL context: made after it, released before it.

#include <memory>
#include <string>

namespace gw {

class Run;

class WorldRenderer {
 public:
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Builds the shaders; false with `error` when the driver refuses one.
  bool Init(std::string& error);
  // Frees the GL objects; call while the context is current, before it goes.
  void Release();
  // Draws into the window's framebuffer (`width` x `height` pixels), leaving it bound.
  void Draw(Run& run, int width, int height);

 private:
  struct Gl;
  std::unique_ptr<Gl> gl_;
};

}  // namespace gw
