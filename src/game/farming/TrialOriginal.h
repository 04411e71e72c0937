#pragma once
// Tracks on the ground behind moving things, as ribbons of quads in world space.
//
// TrialOriginal is the timed trail (the wheels' tracks): it samples its object's pose by
// distance and turn, keeps each sample for `lifeTime` seconds, colours and widens the ribbon by
// each sample's age and, once emission is switched off, fades the whole ribbon out through its
// material. Samples older than their life are dropped, so however long a vehicle drives the
// trail holds only what the last `lifeTime` seconds laid.
//
// Both builders put their mesh on an object of their own at the world origin: the ribbon's
// vertices are world positions.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace gw {

class Mesh;
class MeshRenderer;

class TrialOriginal : public Behaviour {
 public:
  struct Point {
    float timeCreated = 0;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
  };

  MaterialPtr material;
  bool emit = true;
  float lifeTime = 1;
  std::vector<Color> colors;
  std::vector<float> widths;
  float maxAngle = 2;
  float minVertexDistance = 0.1f;
  float maxVertexDistance = 1;
  float optimizeAngleInterval = 0.1f;
  float optimizeDistanceInterval = 0.05f;
  int optimizeCount = 30;

  static constexpr size_t kInitialCapacity = 100;
  static constexpr size_t kGrowth = 50;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int PointCount() const { return pointCnt_; }
  const Point& PointAt(int i) const { return points_[static_cast<size_t>(i)]; }
  size_t Capacity() const { return points_.size(); }
  GameObject* TrailObject() const { return trailObj_.Get(); }
  const Mesh* RibbonMesh() const { return mesh_.get(); }
  Material* InstanceMaterial() const { return instanceMaterial_.get(); }
  // The colour and width of a sample at `r` of its life (0 at birth, 1 at expiry).
  Color ColorAt(float r) const;
  float WidthAt(float r) const;

 private:
  float Now() const;
  Point FromTransform() const;
  void InsertFront();
  void Rebuild();

  MaterialPtr instanceMaterial_;
  bool emittingDone_ = false;
  float lifeTimeRatio_ = 1;
  float fadeOutRatio_ = 1;
  Ref<GameObject> trailObj_;
  std::shared_ptr<Mesh> mesh_;
  std::vector<Point> points_;
  int pointCnt_ = 0;
};

}  // namespace gw
