#pragma once
// The player's two currencies on screen: the counters of any screen that shows money, and the
// offer of a rewarded video for coins.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class Text;

// Shows the stored "TotalCoins" and "TotalDiamonds" every frame; either text may be left unset.
class CoinsDiamondsDisplayCount : public Behaviour {
 public:
  Ref<Text> CoinsCountDisplay;
  Ref<Text> DiamondsCountDisplay;

  void Update() override;
};

// The rewarded-video offer: `UI` is shown exactly while a video is ready (keep this component
// on an object that stays shown: on `UI` itself it would never see the video become ready).
class WatchVideoGetCoins : public Behaviour {
 public:
  Ref<GameObject> UI;
  bool CanShow = false;

  void LateUpdate() override;
  // Bound to the offer's button.
  void WatchVideoAndGetCoins();
};

}  // namespace gw
