/*
 * Switches a given object on or off for the menus, and moves an object to a named place.
 */
#include "game/profile/UserGuideManual.h"

#include "engine/core/World.h"

namespace gw {

void UserGuideManual::ShowGuide(GameObject* guide) {
  if (guide) guide->SetActive(true);
}

void UserGuideManual::CloseGuide(GameObject* guide) {
  if (guide) guide->SetActive(false);
}

void IconAdPosition::Start() {
  GameObject* place = GetWorld().Find("IconAdPosition");
  // The name search can return this very object, which needs no move.
  if (!place || place == &GetGameObject()) return;
  GetTransform().SetLocalPosition(place->GetTransform().LocalPosition());
}

}  // namespace gw
