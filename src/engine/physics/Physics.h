#pragma once
// Scene queries and physics settings of a world (its run's PhysicsWorld).
//
//   RaycastHit hit;
//   if (Physics::Raycast(GetWorld(), origin, transform.Forward(), hit, 5.0f))
//     if (hit.collider->CompareTag("Bomb")) ...
//
// Queries see the scene as it is now: transforms moved since the last step are taken
// into account. A ray that starts inside a collider does not hit that collider.

#include <limits>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace gw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
class World;

// The hit data is transient: it is valid until the scene changes; keep Refs, not pointers.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;

  Rigidbody* GetRigidbody() const;
  GameObject& GetGameObject() const;
  Transform& GetTransform() const;
};

enum class QueryTriggers { UseGlobal, Collide, Ignore };

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr int AllLayers = -1;
  static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // Nearest collider on `layerMask` along the ray, within maxDistance.
  static bool Raycast(World& world, Vec3 origin, Vec3 direction, RaycastHit& hit,
                      float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool Raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(World& world, Vec3 origin, Vec3 direction,
                                            float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::UseGlobal);
  // Something between `start` and `end`: a ray from start towards end, as long as the line.
  static bool Linecast(World& world, Vec3 start, Vec3 end, RaycastHit& hit,
                       int layerMask = DefaultRaycastLayers,
                       QueryTriggers triggers = QueryTriggers::UseGlobal);
  static bool Linecast(World& world, Vec3 start, Vec3 end, int layerMask = DefaultRaycastLayers,
                       QueryTriggers triggers = QueryTriggers::UseGlobal);

  // Layer matrix: colliders on ignored layer pairs neither collide nor trigger.
  static void IgnoreLayerCollision(World& world, int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(World& world, int layerA, int layerB);

  static Vec3 Gravity(World& world);
  static void SetGravity(World& world, Vec3 gravity);
  // Builds the colliders of a hidden (inactive) subtree, such as a level's content before
  // it starts, ahead of its switching on, a slice a frame: they meet nothing and no query
  // sees them until it is switched on, and then the frame it starts in does not build them.
  // Whatever changed in between (moved, resized, destroyed) is built then, as without this.
  static void StageHidden(GameObject& root);
  // True once every collider staged with StageHidden is built.
  static bool HiddenStaged(World& world);
  // Whether queries hit trigger colliders by default (QueryTriggers::UseGlobal). Default true.
  static bool QueriesHitTriggers(World& world);
  static void SetQueriesHitTriggers(World& world, bool hit);
};

}  // namespace gw
