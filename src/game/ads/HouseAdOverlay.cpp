/*
 * Stands in for a full-screen ad and reports how it ended. Present must come before Start, because
 * without an interactive display Start logs the ad and closes at once. Close and OnDestroy both
 * end in Report, which runs the callback a single time.
 */
#include "game/ads/HouseAdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace gw {

void HouseAdOverlay::Present(const ShownAd& ad, AdClosed closed) {
  ad_ = ad;
  closed_ = std::move(closed);
  if (gw::Text* title = Title.Get()) title->text = ad.network + " " + ad.kind;
}

void HouseAdOverlay::Start() {
  if (GetRun().Get<AdNetworks>().Interactive()) return;
  Log::Info("Sandbox {} {} shown and closed", ad_.network, ad_.kind);
  Close();
}

void HouseAdOverlay::Close() {
  Report(GetRun().Get<AdNetworks>().Settings().VideoResult);
  GetWorld().Destroy(GetGameObject());
}

void HouseAdOverlay::OnDestroy() {
  // Taken away before the player closed it (a scene change): the video was not watched.
  Report(AdVideoResult::Skipped);
}

void HouseAdOverlay::Report(AdVideoResult result) {
  if (!closed_) return;
  // Emptied before the call, so the OnDestroy that follows Close finds nothing left to report.
  AdClosed closed = std::move(closed_);
  closed_ = nullptr;
  closed(result);
}

}  // namespace gw
