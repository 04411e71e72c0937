#pragma once
// Small scene helpers of the menus: the guide panel opener and the icon ad's place.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace gw {

// Bound to buttons: shows or hides the given object.
class UserGuideManual : public Behaviour {
 public:
  void ShowGuide(GameObject* guide);
  void CloseGuide(GameObject* guide);
};

// When its scene starts, takes the local position of the scene's "IconAdPosition" object,
// if the scene has one (the icon ad is placed there).
class IconAdPosition : public Behaviour {
 public:
  void Start() override;
};

}  // namespace gw
