// Ray and line casts against what Bullet holds.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletShapes.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace gw {

using namespace bullet;

// ---- queries -----------------------------------------------------------------------------

bool BulletWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                          bool hitTriggers, bool all, std::vector<RaycastHit>& hits) {
  const float length = glm::length(direction);
  // The direction is divided by its length below, so a near-zero one is refused. The negated test
  // also turns away a NaN distance.
  if (length < 1e-9f || !(maxDistance > 0)) return false;
  const Vec3 dir = direction / length;
  // The cap keeps the end point finite even for an infinite maxDistance.
  const float reach = std::min(maxDistance, kMaxRay);

  struct Callback final : btCollisionWorld::RayResultCallback {
    const BulletWorld* world;
    Vec3 origin, dir;
    float reach;
    int mask;
    bool triggers, all;
    std::vector<RaycastHit>* hits;

    bool Accept(const ColliderEntry& e) const {
      // Bit n of the mask admits layer n: a mask of 8 accepts layer 3 only.
      return e.alive && !e.staged && ((mask >> e.layer) & 1) &&
             (triggers || e.mode != EntryMode::Trigger);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!RayResultCallback::needsCollision(proxy)) return false;
      // The tag says what the user pointer is, so it must be checked before the cast to
      // ColliderEntry.
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() != kColliderTag) return true;  // bodies: checked per part
      return Accept(*static_cast<const ColliderEntry*>(o->getUserPointer()));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
      // For a compound shape Bullet passes the child's index in m_triangleIndex; without shape
      // info there is no child, hence -1.
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      const ColliderEntry* e = world->Resolve(r.m_collisionObject, child);
      // Returning the current fraction unchanged ignores the hit and leaves the ray at its length.
      if (!e || !Accept(*e)) return m_closestHitFraction;
      // A ray that starts inside a collider does not hit that collider.
      const Pose pose = world->WorldPoseOf(*e);
      // The origin is moved into the shape's frame first: from x 5, a sphere of radius 2 centred
      // at x 4 sees it at 1, inside, and is skipped.
      if (ShapeContains(e->shape, glm::inverse(pose.rotation) * (origin - pose.position)))
        return m_closestHitFraction;
      btVector3 normal = r.m_hitNormalLocal;
      if (!normalInWorldSpace)
        normal = r.m_collisionObject->getWorldTransform().getBasis() * normal;
      RaycastHit hit;
      hit.collider = e->collider;
      hit.distance = r.m_hitFraction * reach;
      hit.point = origin + dir * hit.distance;
      // Normalising a zero normal would give NaN, so the reversed ray direction stands in.
      hit.normal = normal.fuzzyZero() ? -dir : glm::normalize(ToVec(normal));
      if (all) {
        hits->push_back(hit);
        // The ray is not shortened here, so colliders farther along are still reported.
        return m_closestHitFraction;
      }
      // Each accepted hit replaces the last, and the returned fraction clips the ray there, so the
      // nearest one remains.
      hits->assign(1, hit);
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      return r.m_hitFraction;
    }
  } cb;
  cb.world = this;
  cb.origin = origin;
  cb.dir = dir;
  cb.reach = reach;
  cb.mask = layerMask;
  cb.triggers = hitTriggers;
  cb.all = all;
  cb.hits = &hits;
  hits.clear();
  world_->rayTest(ToBt(origin), ToBt(origin + dir * reach), cb);
  if (all)
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
      // Bullet reports hits in the order it visits objects, not by distance.
      return x.distance < y.distance;
    });
  return !hits.empty();
}

}  // namespace gw
