/*
 * Keeps an object's place in the tree and converts between its local pose and its world pose. The
 * local position, rotation and scale are what is stored; the world pose is a cache that Refresh
 * rebuilds from the parent's. World-space setters convert their argument to local values through
 * the parent, then mark the transform as moved. MarkStale carries a change down to the listeners
 * and the subtree, and SetParent keeps the child lists and the world's root list in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace gw {

uint32_t Transform::HierarchyVersion() const {
  return GetGameObject().GetWorld().HierarchyVersion();
}
uint32_t Transform::ScaleVersion() const { return GetGameObject().GetWorld().ScaleVersion(); }
void Transform::NoteNewParent() { GetGameObject().GetWorld().NoteNewParent(); }
void Transform::NoteNewScale() { GetGameObject().GetWorld().NoteNewScale(); }

void Transform::Refresh() const {
  if (parent_ && localRotation_ == QuatIdentity && localScale_ == Vec3(1, 1, 1)) {
    // An offset only (most children): the same figures as the general case, without its
    // products with the identity.
    const WorldPose& up = parent_->Cached();
    world_.linear = up.linear;
    world_.position = up.linear * localPosition_ + up.position;
    world_.rotation = glm::normalize(up.rotation);
    world_.scale = up.scale;
    world_.uniform = up.uniform;
    stale_ = false;
    return;
  }
  glm::mat3 local = glm::mat3_cast(localRotation_);
  // Scaling the columns puts scale before rotation: with no rotation and scale (2, 1, 1), the
  // local point (1, 0, 0) lands at (2, 0, 0).
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  if (parent_) {
    const WorldPose& up = parent_->Cached();
    world_.linear = up.linear * local;
    world_.position = up.linear * localPosition_ + up.position;
    world_.rotation = glm::normalize(up.rotation * localRotation_);
    // Multiplied axis by axis, ignoring the rotation between the levels, so it is not exact for a
    // turned child of an unevenly scaled parent. The linear matrix holds the full result.
    world_.scale = up.scale * localScale_;
    world_.uniform = up.uniform && localScale_.x == localScale_.y && localScale_.y == localScale_.z;
  } else {
    world_.linear = local;
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
    world_.uniform = localScale_.x == localScale_.y && localScale_.y == localScale_.z;
  }
  stale_ = false;
}

void Transform::MarkStale() {
  // A stale transform has a stale subtree already, and a version its readers have not seen.
  if (stale_) return;
  stale_ = true;
  // Goes up once per change from fresh to stale, not once per move: several moves with no refresh
  // between them raise it by one.
  ++poseVersion_;
  for (PoseListener* l = listeners_; l; l = l->nextPoseListener_) l->PoseMayHaveChanged();
  for (Transform* c : children_) c->MarkStale();
}

void Transform::AddPoseListener(PoseListener& listener) {
  // The list runs through the listeners themselves. Each has a single link, so it can be in one
  // list at a time and must not be added twice.
  listener.nextPoseListener_ = listeners_;
  listeners_ = &listener;
}

void Transform::RemovePoseListener(PoseListener& listener) {
  // Walks the links rather than the listeners, so the head needs no special case. A listener that
  // is not in the list is left untouched.
  for (PoseListener** at = &listeners_; *at; at = &(*at)->nextPoseListener_)
    if (*at == &listener) {
      *at = listener.nextPoseListener_;
      listener.nextPoseListener_ = nullptr;
      return;
    }
}

void Transform::SetPosition(Vec3 p) {
  if (parent_) {
    // Through the parent's cached world pose; a parent scaled flat has no inverse there,
    // and is undone level by level.
    const WorldPose& up = parent_->Cached();
    const float det = glm::determinant(up.linear);
    // Under an unrotated parent at (10, 0, 0) with scale 2, the world point (14, 0, 0) becomes
    // local (2, 0, 0). The determinant is the product of the three scales, so a tiny uniform
    // scale, below about 0.0001, takes the fallback too.
    localPosition_ = std::abs(det) > 1e-12f ? glm::inverse(up.linear) * (p - up.position)
                                            : parent_->InverseTransformPoint(p);
  } else {
    localPosition_ = p;
  }
  MarkMoved();
}

void Transform::SetRotation(Quat q) {
  q = glm::normalize(q);
  // Takes the parent's turn off first: a world angle of 120 degrees under a parent at 90, about
  // the same axis, is stored as 30.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * q) : q;
  MarkMoved();
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const WorldPose& w = Cached();
  return w.linear * local + w.position;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // The recursion reaches the root first, so each level receives the point already in its parent's
  // space and undoes only its own offset, rotation and scale.
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = glm::inverse(localRotation_) * (p - localPosition_);
  // An axis scaled to zero gives 0 instead of a division by zero; the coordinate lost there cannot
  // be recovered.
  auto safe = [](float s) { return std::abs(s) < 1e-12f ? 0.0f : 1.0f / s; };
  return p * Vec3{safe(localScale_.x), safe(localScale_.y), safe(localScale_.z)};
}

Mat4 Transform::LocalToWorld() const {
  const WorldPose& w = Cached();
  Mat4 m(w.linear);
  m[3] = glm::vec4(w.position, 1.0f);
  return m;
}

void Transform::Translate(Vec3 d, Space space) {
  // Self turns the offset by the rotation but does not scale it, so a length of 1 moves one world
  // unit whatever the scale.
  if (space == Space::Self)
    SetPosition(Position() + Rotation() * d);
  else
    SetPosition(Position() + d);
}

void Transform::Rotate(Vec3 euler, Space space) {
  Quat q = FromEuler(euler);
  // The order of the product picks the axes: on the right the turn is about the object's own axes,
  // on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * Rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  Quat q = AngleAxis(degrees, axis);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * Rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = AngleAxis(degrees, axis);
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - Position();
  // Too close to the target there is no direction to face, so the rotation stays as it is.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, up));
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
  // The world pose has to be read before the links change, since it depends on the old parent.
  Vec3 pos = Position();
  Quat rot = Rotation();
  Vec3 scale = LossyScale();
  GameObject& go = GetGameObject();
  World& world = go.GetWorld();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (go.IsLive()) {
    std::erase(world.roots_, &go);
  }
  parent_ = parent;
  NoteNewParent();
  if (parent_) {
    parent_->children_.push_back(this);
  } else if (go.IsLive()) {
    world.roots_.push_back(&go);
  }
  if (worldPositionStays) {
    // With parent_ already switched, the setters express the saved pose in the new parent's space.
    // When worldPositionStays is false the local values are kept, and the object moves with its
    // new parent.
    SetPosition(pos);
    SetRotation(rot);
    Vec3 ps = parent_ ? parent_->LossyScale() : vec3::One;
    // A world scale of 6 under a parent scale of 2 becomes a local 3. On an axis where the parent
    // is flat, the world figure is kept as it is.
    auto div = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    NoteNewScale();
  }
  MarkMoved();
  world.OnActiveChanged(go);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    const auto& roots = GetGameObject().GetWorld().Roots();
    auto it = std::find(roots.begin(), roots.end(), &GetGameObject());
    // A parentless object that is not among the roots reports 0, the same as the first root.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  const auto& list = parent_->children_;
  auto it = std::find(list.begin(), list.end(), this);
  return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  std::erase(list, this);
  // Clamped after the removal: with three children, two remain in the list, so index 5 becomes 2
  // and the child goes last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with the name is taken and the search does not back up: for "arm/hand", a
    // second "arm" is not tried when the first has no "hand". An empty path returns this
    // transform.
    for (Transform* c : t->children_)
      if (c->GetGameObject().Name() == head) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
  // Starts at this transform, so a transform counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace gw
