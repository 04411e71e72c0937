#pragma once
// The explosion zone: while the driver on foot stands in it (clear of the mines), the
// controller's explode button is shown.

#include "engine/core/Component.h"

namespace gw {

class Collider;

class CharacterCheck : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void ShowExplodeButton(bool shown);
};

}  // namespace gw
