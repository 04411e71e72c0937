/*
 * Shows or hides the controller's explode button as a collider tagged "Character" enters or leaves
 * the trigger; other colliders are ignored.
 */
#include "game/construction/CharacterCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/construction/ConstructionState.h"

namespace gw {

void CharacterCheck::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Character")) ShowExplodeButton(true);
}

void CharacterCheck::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Character")) ShowExplodeButton(false);
}

void CharacterCheck::ShowExplodeButton(bool shown) {
  // Looked up on each crossing; without a controller or a button, nothing happens.
  ConstructionController* controller = FindConstructionController(GetWorld(), kControllerObject);
  if (!controller) return;
  if (GameObject* button = controller->ExplodeButtonObject()) button->SetActive(shown);
}

}  // namespace gw
