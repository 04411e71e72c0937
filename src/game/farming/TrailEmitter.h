#pragma once
// The plough's furrow marks: an on/off track laid by the marking points (objects tagged
// "TractorJaw"). The plough's field sensor opens a segment with "NewTrail" when the lowered
// plough enters the field and closes it with "EndTrail" when it leaves. An open segment lays a
// cross-section every `roughness` + 1 frames; every cross-section fades on its own over
// `decayTime` from when it was laid. Cross-sections that have faded away at the old end are
// dropped, so an open segment stays as long as `decayTime` makes it, and a closed one is
// removed once it is wholly transparent.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace gw {

class Mesh;
class World;

namespace Trails {

class Trail {
 public:
  Trail(World& world, Transform& par, MaterialPtr m, float decay, int roughness, bool softSource,
        float width);
  ~Trail();
  Trail(const Trail&) = delete;
  Trail& operator=(const Trail&) = delete;

  // One frame: lays a cross-section when due, fades all of them.
  void Update(float frameTime);
  void Finish() { finished = true; }
  bool Finished() const { return finished; }
  bool Dead() const { return dead; }
  void SetDead();

  float width;
  float decay;
  MaterialPtr m;
  int rough = 0;
  int maxRough;
  bool softSource;
  Ref<Transform> par;
  Ref<GameObject> trail;
  std::shared_ptr<Mesh> mesh;
  std::vector<Vec3> verts;
  std::vector<Vec2> uvs;
  std::vector<int> tris;
  std::vector<Color> cols;
  bool finished = false;
  bool dead = false;
  int laid = 0;  // cross-sections laid since the segment opened, dropped ones included

 private:
  void LayCrossSection();
  void DropFaded();
  void Upload();
};

}  // namespace Trails

class TrailEmitter : public Behaviour {
 public:
  float width = 0.1f;
  float decayTime = 1;
  MaterialPtr material;
  int roughness = 0;
  bool softSourceEnd = false;

  void Update() override;
  void OnDestroy() override;
  void NewTrail();
  void EndTrail();
  // An open segment is growing.
  bool Active() const;
  const std::vector<std::unique_ptr<Trails::Trail>>& Segments() const { return trails_; }

 private:
  std::vector<std::unique_ptr<Trails::Trail>> trails_;
};

}  // namespace gw
