#pragma once
// How the sandbox networks show an interstitial or a video: a house-ad overlay over the open
// scene with a close button. Without a window to show it in, it logs the ad and closes itself.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdNetworks.h"

namespace gw {

class Text;

class HouseAdOverlay : public Behaviour {
 public:
  // Shows which network's ad this stands for.
  Ref<gw::Text> Title;

  // Takes the ad to show; `closed` runs once, when the overlay goes.
  void Present(const ShownAd& ad, AdClosed closed);

  void Start() override;
  void OnDestroy() override;

  // The close button.
  void Close();

 private:
  void Report(AdVideoResult result);

  ShownAd ad_;
  AdClosed closed_;
};

}  // namespace gw
