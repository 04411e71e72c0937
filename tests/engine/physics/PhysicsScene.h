#pragma once
// Small scenes for the physics tests: one fixed step per frame, boxes, and a component that
// writes down every contact message its object hears.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Run.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace gw::test {

// Writes "<object>: enter <other>" lines to its own list and, when set, to a shared journal.
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> lines;
  std::vector<std::string>* journal = nullptr;
  Collision lastCollision;

  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(Collision& c) override {
    lastCollision = c;
    Note("collide", *c.collider);
  }
  int Count(std::string_view line) const {
    int n = 0;
    for (const std::string& l : lines) n += l == line;
    return n;
  }

 private:
  void Note(const char* what, const Collider& other) {
    lines.push_back(std::string(what) + " " + other.Name());
    if (journal) journal->push_back(Name() + ": " + what + " " + other.Name());
  }
};

using Lines = std::vector<std::string>;

// A run whose frames each hold exactly one fixed step.
inline Run::Options OneStepPerFrame(uint64_t seed = 1) {
  Run::Options o;
  o.seed = seed;
  o.clock = std::make_unique<VirtualClock>(0.02);
  return o;
}

inline GameObject& MakeBox(Run& run, std::string name, Vec3 position, Vec3 size = {1, 1, 1},
                           bool trigger = false, Transform* parent = nullptr) {
  GameObject& go = run.GetWorld().CreateGameObject(std::move(name), parent);
  go.GetTransform().SetPosition(position);
  BoxCollider& box = go.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  return go;
}

inline Rigidbody& MakeBody(GameObject& go, bool kinematic, bool gravity = true) {
  Rigidbody& rb = go.AddComponent<Rigidbody>();
  rb.isKinematic = kinematic;
  rb.useGravity = gravity;
  return rb;
}

}  // namespace gw::test
