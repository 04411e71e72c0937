#pragma once
// A rock's shape: gives the object's MeshFilter (added when missing) a lumpy, faceted stone
// that fills the unit box, so a MeshRenderer draws a rock where it would draw a unit
// primitive. The shape follows from `seed` alone (0: from where the object stands when it
// wakes, so rocks of one template differ); `roughness` is how far the lumps stand out
// (0: a round pebble) and `flatBottom` cuts the underside flat at that height (-0.5 keeps it
// all) so the rock sits on the ground. `size` and `centre` place the shape in the object
// where it should not fill the unit box (a low heap on a patch).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

class Mesh;

class RockMesh : public Behaviour {
 public:
  int seed = 0;
  float roughness = 0.35f;
  float flatBottom = -0.3f;
  Vec3 size{1, 1, 1};
  Vec3 centre{0, 0, 0};

  void Awake() override;

  // The shape for these settings, unit sized (every vertex in [-0.5, 0.5] on each axis).
  static void Build(Mesh& mesh, int seed, float roughness, float flatBottom);
};

}  // namespace gw
