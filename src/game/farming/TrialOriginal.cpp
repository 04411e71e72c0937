/*
 * Draws a ribbon through timed samples of the object's transform, kept newest first in points_, of
 * which only the first pointCnt_ entries are live. Start makes the ribbon's object, its mesh and
 * its own material, which Update relies on. While emitting, Update expires old samples, moves or
 * adds the head sample and has Rebuild remake the mesh. Once emission stops, the mesh is left as
 * it is and the material's tint fades, until the ribbon object and this behaviour are destroyed.
 */
#include "game/farming/TrialOriginal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace gw {

namespace {

float Blend(float a, float b, float t) { return a + (b - a) * t; }
Color Blend(Color a, Color b, float t) {
  return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}

// Piecewise linear along `ramp` at r in 0..1 (r * (k - 1) falls between two entries).
template <class T>
T Ramp(const std::vector<T>& ramp, float r) {
  const size_t k = ramp.size();
  // The ramp must not be empty, as k - 1 would wrap; ColorAt and WidthAt handle short lists first.
  // With three entries, r = 0.75 gives c = 1.5, halfway between entries 1 and 2.
  const float c = std::clamp(r, 0.0f, 1.0f) * static_cast<float>(k - 1);
  const size_t j = std::min(static_cast<size_t>(std::floor(c)), k - 1);
  if (j + 1 >= k) return ramp[k - 1];
  return Blend(ramp[j], ramp[j + 1], c - static_cast<float>(j));
}

}  // namespace

float TrialOriginal::Now() const { return static_cast<float>(GetWorld().GetTime().time); }

TrialOriginal::Point TrialOriginal::FromTransform() const {
  const Transform& t = GetTransform();
  return Point{Now(), t.Position(), t.Rotation()};
}

// r is age over lifetime: 0 for a new sample, 1 at expiry. With no colours set, r = 0.25 gives
// 0.75 in all four channels. The first two cases do not clamp r; they rely on Update expiring
// older samples before Rebuild runs.
Color TrialOriginal::ColorAt(float r) const {
  const Color clear{0, 0, 0, 0};
  if (colors.empty()) return Blend(Color{1, 1, 1, 1}, clear, r);
  if (colors.size() == 1) return Blend(colors[0], clear, r);
  return Ramp(colors, r);
}

float TrialOriginal::WidthAt(float r) const {
  if (widths.empty()) return 1;
  if (widths.size() == 1) return widths[0];
  return Ramp(widths, r);
}

void TrialOriginal::Start() {
  World& world = GetWorld();
  GameObject& obj = world.CreateGameObject("TrialOriginal");
  obj.GetTransform().SetPositionAndRotation(vec3::Zero, QuatIdentity);
  obj.GetTransform().SetLocalScale({1, 1, 1});
  MeshFilter& filter = obj.AddComponent<MeshFilter>();
  mesh_ = std::make_shared<Mesh>("TrialOriginal");
  filter.SetSharedMesh(mesh_);
  MeshRenderer& renderer = obj.AddComponent<MeshRenderer>();
  renderer.castShadows = false;
  // The fade writes to the tint, so a copy keeps it from changing the material that was passed in.
  instanceMaterial_ = material ? std::make_shared<Material>(*material)
                               : std::make_shared<Material>("TrialOriginal");
  const float alpha = instanceMaterial_->GetColor("_TintColor").a;
  fadeOutRatio_ = alpha > 0 ? 1 / alpha : 1;
  renderer.materials = {instanceMaterial_};
  trailObj_ = &obj;
  points_.resize(kInitialCapacity);
}

void TrialOriginal::OnDestroy() {
  if (GameObject* obj = trailObj_.Get()) GetWorld().Destroy(*obj);
}

// Makes room for one more entry before shifting the live samples back a slot. The shift runs from
// the back because source and target overlap. The old head becomes points_[1], the fixed sample
// that Update measures from.
void TrialOriginal::InsertFront() {
  if (static_cast<size_t>(pointCnt_) == points_.size()) points_.resize(points_.size() + kGrowth);
  std::move_backward(points_.begin(), points_.begin() + pointCnt_, points_.begin() + pointCnt_ + 1);
  points_[0] = FromTransform();
  ++pointCnt_;
}

void TrialOriginal::Update() {
  // Stopping is final: once emit has been seen false, setting it again has no effect.
  if (!emit) emittingDone_ = true;
  if (emittingDone_) emit = false;

  // Expiry, oldest first; what lives past its life is gone for good.
  const float now = Now();
  while (pointCnt_ > 0 && now - points_[static_cast<size_t>(pointCnt_ - 1)].timeCreated > lifeTime)
    --pointCnt_;

  // Long trails are sampled more coarsely from then on.
  if (pointCnt_ > optimizeCount) {
    // The threshold rises with each step, so a count of 53 against a threshold of 50 coarsens the
    // sampling over three frames and then stops, if the count holds.
    ++optimizeCount;
    maxAngle += optimizeAngleInterval;
    maxVertexDistance += optimizeDistanceInterval;
  }

  if (emit) {
    if (pointCnt_ == 0) {
      // Two samples in the same place: points_[0] will follow the object while points_[1] stays as
      // the anchor.
      points_[0] = points_[1] = FromTransform();
      pointCnt_ = 2;
    } else if (pointCnt_ == 1) {
      // An object standing still comes here when its anchor expires: the surviving head becomes
      // the new anchor under a fresh head.
      InsertFront();
    }
    const Transform& t = GetTransform();
    const Vec3 d = points_[1].position - t.Position();
    const float d2 = glm::dot(d, d);
    // Distance is compared squared, from the anchor and not from the last frame's head. With
    // limits of 0.1 and 1 and a maxAngle of 10, a move of 0.5 with a 4 degree turn only shifts the
    // head, while a 12 degree turn adds a sample. Below the minimum, no turn adds one.
    if (d2 > minVertexDistance * minVertexDistance) {
      float angle = glm::degrees(glm::angle(t.Rotation() * glm::inverse(points_[1].rotation)));
      if (angle > 180) angle = 360 - angle;  // the short way round
      if (d2 > maxVertexDistance * maxVertexDistance || angle > maxAngle)
        InsertFront();
      else
        points_[0] = FromTransform();
    } else {
      points_[0] = FromTransform();
    }
  }

  GameObject* obj = trailObj_.Get();
  MeshRenderer* renderer = obj ? obj->GetComponent<MeshRenderer>() : nullptr;
  // Emitting leaves at least two samples, so this is reached only after it has stopped. It also
  // keeps Rebuild from running without a quad to draw.
  if (pointCnt_ < 2) {
    if (renderer) renderer->SetEnabled(false);
    // Stopped and every sample expired: nothing can show again, so nothing is kept.
    if (emittingDone_) {
      if (obj) GetWorld().Destroy(*obj);
      GetWorld().Destroy(*this);
    }
    return;
  }
  if (renderer) renderer->SetEnabled(true);
  // Set before Rebuild, which uses it to turn ages into ramp positions; the fade below uses it
  // too.
  lifeTimeRatio_ = 1 / lifeTime;
  if (emit) {
    Rebuild();
    return;
  }
  // Stopped: the ribbon keeps its shape and fades through its material.
  Color tint = instanceMaterial_->GetColor("_TintColor");
  const float a = tint.a - fadeOutRatio_ * lifeTimeRatio_ * GetWorld().GetTime().deltaTime;
  if (a > 0) {
    tint.a = a;
    instanceMaterial_->SetColor("_TintColor", tint);
    return;
  }
  if (obj) GetWorld().Destroy(*obj);
  GetWorld().Destroy(*this);
}

void TrialOriginal::Rebuild() {
  const size_t n = static_cast<size_t>(pointCnt_);
  std::vector<Vec3> vertices(2 * n);
  std::vector<Vec2> uvs(2 * n);
  std::vector<Color> colours(2 * n);
  std::vector<int> triangles;
  triangles.reserve(6 * (n - 1));
  const float now = Now();
  const float alive0 = now - points_[0].timeCreated;
  // The age difference between the oldest and newest samples. Ages of 0, 0.5 and 2 give u values
  // of 0, 0.25 and 1, so the texture stretches over the whole ribbon whatever the lifetime.
  const float span = (now - points_[n - 1].timeCreated) - alive0;
  for (size_t i = 0; i < n; ++i) {
    const Point& p = points_[i];
    const float alive = now - p.timeCreated;
    const float r = alive * lifeTimeRatio_;
    const Color colour = ColorAt(r);
    const float w = WidthAt(r);
    const Vec3 up = p.rotation * Vec3{0, 1, 0};
    vertices[2 * i] = p.position + up * (w / 2);
    vertices[2 * i + 1] = p.position - up * (w / 2);
    // The newest and the oldest sample of the same age: the ribbon has no area yet.
    const float u = span > 0 ? (alive - alive0) / span : 0;
    uvs[2 * i] = {u, 0};
    uvs[2 * i + 1] = {u, 1};
    colours[2 * i] = colours[2 * i + 1] = colour;
    if (i >= 1) {
      const int a = static_cast<int>(2 * i);
      // Two triangles join this pair to the previous one; for i = 1 they are 0, 1, 2 and 3, 2, 1.
      triangles.insert(triangles.end(), {a - 2, a - 1, a, a + 1, a, a - 1});
    }
  }
  mesh_->Clear();
  mesh_->SetVertices(std::move(vertices));
  mesh_->SetColors(std::move(colours));
  mesh_->SetUVs(std::move(uvs));
  mesh_->SetTriangles(std::move(triangles));
}

}  // namespace gw
