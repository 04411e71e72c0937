#pragma once
// The driver on foot: a short ray ahead of him finds the mines he can pick up and the big rocks
// he can plant one on, shows the pick and drop buttons accordingly, and carries out a pending
// pick-up or placement (the controller's Pick and Drop switches).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class GameObject;

class RayCharacter : public Behaviour {
 public:
  // How far ahead the driver sees.
  static constexpr float kReach = 5.0f;

  Ref<GameObject> PickButton;
  Ref<GameObject> DropButton;
  Ref<GameObject> Hand;     // where a carried mine hangs
  Ref<GameObject> bomb;     // the mine last seen
  Ref<GameObject> bigRock;  // the big rock last seen

  void FixedUpdate() override;

  // The mine now carried, or nullptr.
  GameObject* Carried() const { return carried_.Get(); }

 private:
  void OfferButtons(GameObject& seen);
  void PickUp(GameObject& mine);
  void PlaceOn(GameObject& rock);

  Ref<GameObject> carried_;
};

}  // namespace gw
