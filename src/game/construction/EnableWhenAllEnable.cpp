/*
 * Tests the listed objects after each frame's updates and shows the targets once none of them is
 * hidden.
 */
#include "game/construction/EnableWhenAllEnable.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace gw {

void EnableWhenAllEnable::LateUpdate() {
  for (const Ref<GameObject>& check : ToCheck)
    if (GameObject* go = check.Get(); go && !go->ActiveInHierarchy()) return;
  // Without SelfDestructAfter this repeats every frame, so a target hidden later is shown again.
  for (const Ref<GameObject>& target : ToEnable)
    if (GameObject* go = target.Get()) go->SetActive(true);
  if (SelfDestructAfter) GetWorld().Destroy(GetGameObject());
}

}  // namespace gw
