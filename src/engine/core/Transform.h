#pragma once
// Position, rotation and scale of an object relative to its parent, and its ordered children.
//
// The world pose is cached: reading it is a lookup unless this transform or one above it
// changed since the last read (a change marks the subtree below it stale). PoseVersion()
// changes whenever the world pose may have, so that readers can skip what did not move.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

enum class Space { Self, World };

// Told when a transform's world pose may have changed: when it turns stale, which it does
// once until its pose is read again (the physics world listens to its colliders'
// transforms, so that it looks only at those that moved). A listener must not change
// transforms; several on one transform form a list.
class PoseListener {
 public:
  virtual void PoseMayHaveChanged() = 0;

 protected:
  ~PoseListener() = default;

 private:
  friend class Transform;
  PoseListener* nextPoseListener_ = nullptr;
};

class Transform final : public Component {
 public:
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkMoved();
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    MarkMoved();
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    if (s != localScale_) NoteNewScale();
    localScale_ = s;
    MarkMoved();
  }
  // Local Euler angles in degrees, each in [0, 360).
  Vec3 LocalEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = FromEuler(degrees);
    MarkMoved();
  }

  Vec3 Position() const { return Cached().position; }
  void SetPosition(Vec3 p);
  Quat Rotation() const { return Cached().rotation; }
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return ToEuler(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
  Vec3 LossyScale() const { return Cached().scale; }
  // True when every scale from here up to the root is the same on all three axes: the world
  // pose is then a rotation, one scale factor and an offset, and a child's pose relative to
  // this one does not change when this one turns.
  bool UniformlyScaled() const { return Cached().uniform; }
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 Forward() const { return Rotation() * vec3::Forward; }
  Vec3 Right() const { return Rotation() * vec3::Right; }
  Vec3 Up() const { return Rotation() * vec3::Up; }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }
  Mat4 LocalToWorld() const;

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 worldPoint, Vec3 up = vec3::Up);

  Transform* Parent() const { return parent_; }
  Transform& Root();
  // Moves this object under `parent` (nullptr: to the scene roots), as the last child.
  // With worldPositionStays the world pose is kept, else the local pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // Descendant by a relative name path ("Arm/Bucket"); nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;

  // Changes (to a new value) whenever the world pose or scale may have changed: this
  // transform or one above it was written or re-parented.
  uint32_t PoseVersion() const { return poseVersion_; }
  // Changes whenever this transform's own position, rotation or scale is written, or it is
  // re-parented (not when one above it moves).
  uint32_t LocalVersion() const { return localVersion_; }

  void AddPoseListener(PoseListener& listener);
  void RemovePoseListener(PoseListener& listener);

  // Its world's counters (World::HierarchyVersion, World::ScaleVersion): they change whenever
  // any transform of this world gets a new parent, or a new local scale. While neither
  // changes, no LossyScale does.
  uint32_t HierarchyVersion() const;
  uint32_t ScaleVersion() const;

 private:
  friend class World;
  friend class GameObject;
  struct WorldPose {
    glm::mat3 linear{1.0f};  // rotation and scale of every level, composed
    Vec3 position{0, 0, 0};
    Quat rotation = QuatIdentity;
    Vec3 scale{1, 1, 1};
    bool uniform = true;  // every scale up to the root is the same on all axes
  };
  const WorldPose& Cached() const {
    if (stale_) Refresh();
    return world_;
  }
  void Refresh() const;
  void NoteNewParent();
  void NoteNewScale();
  // This transform's own pose was written: marks it and everything below it stale.
  void MarkMoved() {
    ++localVersion_;
    MarkStale();
  }
  void MarkStale();

  mutable WorldPose world_;
  mutable bool stale_ = true;  // when set, so is it on every descendant
  uint32_t poseVersion_ = 0;
  uint32_t localVersion_ = 0;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_ = QuatIdentity;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  PoseListener* listeners_ = nullptr;
};

}  // namespace gw
