#pragma once
// Small scene helpers of the app frame, each acting once when its scene starts.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

// Shows `OnLoad` the first time its scene is ever opened (remembered across runs).
class FirstTimeSceneLoad : public Behaviour {
 public:
  Ref<GameObject> OnLoad;
  void Start() override;
};

// Opens "Gameplay" through the loading scene as soon as its object starts.
class ActivateGamePlay : public Behaviour {
 public:
  void Start() override;
};

// Scene content helper: shows `Target` `Delay` seconds after the scene starts (the level
// intro shows its title before its ActivateGamePlay object comes on).
class ShowAfterDelay : public Behaviour {
 public:
  Ref<GameObject> Target;
  float Delay = 1.0f;
  void Start() override;
  void Show();
};

// The plain loading scene: opens the stored target scene directly.
class ZUNTInGameLoading : public Behaviour {
 public:
  void Start() override;
};

}  // namespace gw
