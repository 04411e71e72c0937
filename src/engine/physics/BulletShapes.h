#pragma once
// What the Bullet world's files share (internal to this module, like BulletWorld.h): Bullet's
// groups and tags as this world uses them, conversions to and from Bullet, poses, and how a
// collider's settings become a shape.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace gw::bullet {

// What a Bullet object's user pointer is.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

// Broadphase groups. What does not move (static colliders, and triggers that have not moved
// since they were built) pairs only with what moves: dynamic bodies, kinematic bodies, static
// colliders moved by the game and triggers that moved. Two resting objects can only start to
// touch when one of them moves, so a field of touching patches makes no pairs at all until
// something enters it. Kinematic objects do not meet static or kinematic ones (Bullet would
// not push either). A group's mask is the set of groups it pairs with; both sides must agree.
constexpr int kAll = btBroadphaseProxy::AllFilter;
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kStillTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kMovingTriggerGroup = 1 << 6;
constexpr int kDynamicMask = kAll;
constexpr int kStaticMask = kAll ^ (kStaticGroup | kKinematicGroup | kStillTriggerGroup);
constexpr int kKinematicMask = kAll ^ (kStaticGroup | kKinematicGroup);
constexpr int kStillTriggerMask = kAll ^ (kStaticGroup | kStillTriggerGroup);
constexpr int kMovingTriggerMask = kAll;
// Staged colliders (Prepare) are all static: they sit in the tree and pair with nothing until
// they are taken over.
constexpr int kStagedGroup = 1 << 7;

// From this many objects built at once, they enter Bullet's tree in BalancedOrder.
constexpr size_t kBalancedBatch = 256;

// 0 .. n-1 in bit-reversed order (0, n/2, n/4, 3n/4, ...). Objects given in the order of a
// file lie next to their neighbours; inserted so, each one walks a tree about as deep as the
// field is long. Taken in this order, every stretch of the file is sampled evenly from the
// start, coarse to fine, and the tree stays about log n deep.
inline std::vector<size_t> BalancedOrder(size_t n) {
  std::vector<size_t> order;
  order.reserve(n);
  int bits = 0;
  while ((size_t{1} << bits) < n) ++bits;
  for (size_t i = 0; i < (size_t{1} << bits); ++i) {
    size_t r = 0;
    for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
    if (r < n) order.push_back(r);
  }
  return order;
}

// How many left objects leave the broadphase's tree at each sync (FlushLeaving).
constexpr size_t kFadePerFlush = 1024;

constexpr float kMinExtent = 1e-4f;
constexpr float kMaxRay = 1e6f;

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose ToPose(const btTransform& t) { return {ToVec(t.getOrigin()), ToQuat(t.getRotation())}; }

inline Pose Relative(const Pose& parent, const Pose& child) {
  Quat inv = glm::inverse(parent.rotation);
  return {inv * (child.position - parent.position), glm::normalize(inv * child.rotation)};
}

inline Pose Compose(const Pose& parent, const Pose& local) {
  return {parent.position + parent.rotation * local.position, parent.rotation * local.rotation};
}

// Child poses are recomputed every step; float noise alone must not rebuild anything.
inline bool SamePose(const Pose& a, const Pose& b) {
  constexpr float kEps = 1e-6f;
  auto close = [](float x, float y) {
    return std::abs(x - y) <= kEps * std::max(1.0f, std::abs(x));
  };
  return close(a.position.x, b.position.x) && close(a.position.y, b.position.y) &&
         close(a.position.z, b.position.z) && close(a.rotation.x, b.rotation.x) &&
         close(a.rotation.y, b.rotation.y) && close(a.rotation.z, b.rotation.z) &&
         close(a.rotation.w, b.rotation.w);
}

inline bool IsIdentity(const Pose& p) { return p == Pose{}; }

inline ColliderSettings SettingsOf(const Collider& c, ColliderShape kind, int layer) {
  ColliderSettings s;
  s.trigger = c.IsTrigger();
  s.layer = layer;
  s.center = c.Center();
  s.friction = c.Friction();
  s.bounciness = c.Bounciness();
  switch (kind) {
    case ColliderShape::Box:
      s.size = static_cast<const BoxCollider&>(c).Size();
      break;
    case ColliderShape::Sphere:
      s.size.x = static_cast<const SphereCollider&>(c).Radius();
      break;
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      s.size = {capsule.Radius(), capsule.Height(), 0};
      s.axis = static_cast<int>(capsule.Direction());
      break;
    }
  }
  return s;
}

// Whether the component still says what `s` recorded, its object's layer aside.
inline bool SameFields(const Collider& c, ColliderShape kind, const ColliderSettings& s) {
  if (c.IsTrigger() != s.trigger || c.Center() != s.center || c.Friction() != s.friction ||
      c.Bounciness() != s.bounciness)
    return false;
  switch (kind) {
    case ColliderShape::Box:
      return static_cast<const BoxCollider&>(c).Size() == s.size;
    case ColliderShape::Sphere:
      return static_cast<const SphereCollider&>(c).Radius() == s.size.x;
    case ColliderShape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      return capsule.Radius() == s.size.x && capsule.Height() == s.size.y &&
             static_cast<int>(capsule.Direction()) == s.axis;
    }
  }
  return false;
}

inline ShapeDesc Describe(ColliderShape kind, const ColliderSettings& settings, Vec3 lossyScale) {
  const Vec3 s = glm::abs(lossyScale);
  ShapeDesc d;
  d.kind = kind;
  switch (kind) {
    case ColliderShape::Box:
      d.dims = glm::max(glm::abs(settings.size) * s * 0.5f, Vec3(kMinExtent));
      break;
    case ColliderShape::Sphere:
      d.dims.x = std::max(std::abs(settings.size.x) * std::max({s.x, s.y, s.z}), kMinExtent);
      break;
    case ColliderShape::Capsule: {
      d.axis = std::clamp(settings.axis, 0, 2);
      const float across = std::max(s[(d.axis + 1) % 3], s[(d.axis + 2) % 3]);
      const float radius = std::max(std::abs(settings.size.x) * across, kMinExtent);
      const float length = std::abs(settings.size.y) * s[d.axis];
      d.dims = {radius, std::max(length * 0.5f - radius, 0.0f), 0};
      break;
    }
  }
  return d;
}

inline std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d) {
  switch (d.kind) {
    case ColliderShape::Box:
      return std::make_unique<btBoxShape>(ToBt(d.dims));
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(d.dims.x);
    case ColliderShape::Capsule:
      if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.dims.x, 2 * d.dims.y);
      if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.dims.x, 2 * d.dims.y);
      return std::make_unique<btCapsuleShape>(d.dims.x, 2 * d.dims.y);
  }
  return nullptr;
}

// Whether a point given in the shape's own frame lies inside it.
inline bool ShapeContains(const ShapeDesc& d, Vec3 p) {
  switch (d.kind) {
    case ColliderShape::Box:
      return std::abs(p.x) <= d.dims.x && std::abs(p.y) <= d.dims.y && std::abs(p.z) <= d.dims.z;
    case ColliderShape::Sphere:
      return glm::dot(p, p) <= d.dims.x * d.dims.x;
    case ColliderShape::Capsule: {
      Vec3 q = p;
      q[d.axis] -= std::clamp(p[d.axis], -d.dims.y, d.dims.y);
      return glm::dot(q, q) <= d.dims.x * d.dims.x;
    }
  }
  return false;
}

inline Rigidbody* OwnerOf(Transform& t) {
  for (Transform* p = &t; p; p = p->Parent())
    if (Rigidbody* rb = p->GetGameObject().GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

// Which chain of parents a transform hangs from (a hash of their addresses, FNV-style): the
// owner body is looked up again only when this changed.
inline uint64_t ChainKey(const Transform& t) {
  uint64_t key = 0;
  for (const Transform* p = &t; p; p = p->Parent())
    key = (key ^ reinterpret_cast<uintptr_t>(p)) * 1099511628211ull;
  return key;
}

inline int LayerIndex(int layer) { return std::clamp(layer, 0, 31); }

// The velocity an object came into the step with (a contact's relative velocity is the one
// before the solver separated the two).
inline Vec3 VelocityOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyTag) {
    const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
    if (!b->kinematic) return b->stepStartVelocity;
  }
  const btRigidBody* body = btRigidBody::upcast(o);
  return body ? ToVec(body->getLinearVelocity()) : Vec3(0, 0, 0);
}

}  // namespace gw::bullet
