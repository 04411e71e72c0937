/*
 * Polls the saved currency counts and the rewarded video's readiness every frame, so code that
 * changes either has no display to notify.
 */
#include "game/profile/CoinsDiamonds.h"

#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdInitializer.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

void CoinsDiamondsDisplayCount::Update() {
  Prefs& store = SavedProgress(GetRun());
  if (Text* coins = CoinsCountDisplay.Get())
    coins->text = std::to_string(store.GetInt(keys::TotalCoins));
  if (Text* diamonds = DiamondsCountDisplay.Get())
    diamonds->text = std::to_string(store.GetInt(keys::TotalDiamonds));
}

void WatchVideoGetCoins::LateUpdate() {
  GameObject* offer = UI.Get();
  if (!offer) return;
  CanShow = AdInitializer::CanShowUnityAdIncentivized();
  // Switches the offer only when its state differs, so SetActive is not called every frame.
  if (offer->ActiveSelf() != CanShow) offer->SetActive(CanShow);
}

void WatchVideoGetCoins::WatchVideoAndGetCoins() {
  AdInitializer::ShowUnityAdIncentivizedGetCoins();
}

}  // namespace gw
