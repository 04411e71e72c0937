#pragma once
// The rating prompt's answers: rate, not now, remind me later. The game creeps at a tenth of
// its speed while the prompt is open.

#include "engine/core/Component.h"
#include "game/ads/RatingSystem.h"

namespace gw {

class RatingDialogueHandler : public Behaviour {
 public:
  // Set by whoever opens the prompt.
  RatingDialogueType Type = RatingDialogueType::None;

  void Start() override;
  void OnDestroy() override;

  void RateButtonPressed();
  void NotNowButtonPressed();
  void RemindMeLatterButtonPressed();
  // Closes the prompt.
  void DoneRating();
};

}  // namespace gw
