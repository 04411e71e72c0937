#pragma once
// The rail zone the truck tips its rails into: each rail that falls in is laid as the next
// track; from the sixth on, each tells the controller the task is done.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Collider;
class GameObject;

class RailPlace : public Behaviour {
 public:
  std::vector<Ref<GameObject>> railTracks;  // the laid tracks, in the order rails arrive

  // Rails taken so far.
  int RailCount() const { return railCount_; }

  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  int railCount_ = 0;
  bool load_ = false;
};

}  // namespace gw
