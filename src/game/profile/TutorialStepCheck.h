#pragma once
// The small sensor that ends a tutorial step on what the player did in the scene: it
// completes step `Step` of its tutorial once, the first time what it watches happens, also
// before that step's turn (the tutorial remembers it):
//   Clicked  one of `Objects` (buttons) is clicked;
//   Shown    one of `Objects` is shown (a button that appears where the player stands);
//   Hidden   one of `Objects` is hidden or gone (a rock broken);
//   Reached  `Subject` comes within `Reach` metres, measured over the ground, of one of
//            `Objects` that is shown (the drill at a rock).
// The tutorial is the one in `Tutorial`, else the TutorialManager on its object or above it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class TutorialManager;

enum class TutorialCheckWhen { Clicked, Shown, Hidden, Reached };

class TutorialStepCheck : public Behaviour {
 public:
  Ref<TutorialManager> Tutorial;
  int Step = 0;
  TutorialCheckWhen When = TutorialCheckWhen::Clicked;
  std::vector<Ref<GameObject>> Objects;
  Ref<GameObject> Subject;
  float Reach = 2;

  void Start() override;
  void Update() override;

  bool Done() const { return done_; }

 private:
  bool Happened() const;
  void Complete();

  bool done_ = false;
};

}  // namespace gw
