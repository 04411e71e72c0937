#include "game/construction/RayCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/construction/ConstructionState.h"

namespace gw {

namespace {

void SetBoxTrigger(GameObject* object, bool trigger) {
  if (!object) return;
  if (BoxCollider* box = object->GetComponent<BoxCollider>()) box->SetIsTrigger(trigger);
}

}  // namespace

void RayCharacter::FixedUpdate() {
  Transform& self = GetTransform();
  RaycastHit hit;
  if (!Physics::Raycast(GetWorld(), self.Position(), self.Forward(), hit, kReach)) {
    SetActiveIfSet(PickButton, false);
    SetActiveIfSet(DropButton, false);
    return;
  }
  GameObject& seen = hit.GetGameObject();
  OfferButtons(seen);
  ConstructionState& state = ConstructionState::Of(GetRun());
  if (state.Pick) {
    PickUp(seen);
    state.Pick = false;
    SetActiveIfSet(PickButton, false);
  }
  // A drop waits for a step whose ray meets something with a place for the mine (child 0).
  if (state.Drop && carried_ && seen.GetTransform().ChildCount() > 0) {
    PlaceOn(seen);
    state.Drop = false;
    carried_.Reset();
    SetActiveIfSet(DropButton, false);
    SetBoxTrigger(bigRock.Get(), false);
    if (GameObject* mine = bomb.Get())
      if (BoxCollider* box = mine->GetComponent<BoxCollider>()) box->SetEnabled(false);
  }
}

// With a mine in hand, an object that fits neither rock case, such as an untagged one with a
// single child, leaves DropButton as it was.
void RayCharacter::OfferButtons(GameObject& seen) {
  int children = seen.GetTransform().ChildCount();
  if (!carried_) {
    bool mine = seen.CompareTag("Bomb");
    if (mine) bomb = seen;
    SetActiveIfSet(PickButton, mine);
  } else if (seen.CompareTag("BigRock") && children == 1) {
    // A big rock with its mine attached has two children: each rock takes one mine.
    bigRock = seen;
    SetActiveIfSet(DropButton, true);
  } else if (children >= 2) {
    SetActiveIfSet(DropButton, false);
  }
}

void RayCharacter::PickUp(GameObject& mine) {
  SetChildActive(mine, 0, false);
  carried_ = mine;
  // The box is a trigger while the mine is in hand, so it does not push other bodies; PlaceOn
  // switches it back.
  SetBoxTrigger(&mine, true);
  if (GameObject* hand = Hand.Get()) {
    mine.GetTransform().SetPosition(hand->GetTransform().Position());
    mine.GetTransform().SetParent(&hand->GetTransform());
  }
}

void RayCharacter::PlaceOn(GameObject& rock) {
  GameObject& mine = *carried_;
  // The place also says which way the mine faces (its lamp out of the rock, towards the
  // driver), so the planted mine sits against the face rather than standing off it.
  const Transform& place = *rock.GetTransform().GetChild(0);
  mine.GetTransform().SetPosition(place.Position());
  mine.GetTransform().SetRotation(place.Rotation());
  mine.GetTransform().SetParent(&rock.GetTransform());
  SetBoxTrigger(&mine, false);
}

}  // namespace gw
