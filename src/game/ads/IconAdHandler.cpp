/*
 * Rotates downloaded promotion icons on one image. Start launches a coroutine that fetches one
 * icon at a time, registers its bytes as a sprite and swaps it in. A press opens the page kept in
 * shownStorePage_, which changes together with shown_ and only once an image was accepted, so
 * picture and link stay paired.
 */
#include "game/ads/IconAdHandler.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/HttpSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprites.h"
#include "game/ads/AdInitializerState.h"

namespace gw {

namespace {
// At most 5 s to connect, 15 s in total and 2 << 20 = 2,097,152 bytes per icon.
const HttpOptions IconDownload{
    .connectTimeoutMs = 5000, .totalTimeoutMs = 15000, .maxBytes = 2 << 20, .maxRedirects = 3};
}  // namespace

void IconAdHandler::Start() {
  const float delay = AdInitializerState::Get().DelayPerIconAd;
  // A document without "DelayPerAd" leaves 0, which would download every frame.
  if (delay > 0) DelayPerAd = delay;
  // Alpha 0 keeps the image invisible until the first icon has arrived.
  if (gw::Image* image = IconImage.Get()) image->color = {1, 1, 1, 0};
  StartSequence(RotateIcons());
}

Sequence IconAdHandler::RotateIcons() {
  size_t index = 0;
  while (!AdInitializerState::Get().Icons.empty()) {
    const auto& icons = AdInitializerState::Get().Icons;
    if (index >= icons.size()) index = 0;
    // A copy, because a reference into the list would dangle if the list changed during the waits
    // below.
    const IconAd icon = icons[index];
    std::shared_ptr<HttpRequest> request =
        GetRun().Get<HttpSystem>().Client().Get(icon.IconURL, IconDownload);
    // The lambda holds a bare pointer; the shared_ptr in the coroutine keeps the request alive
    // meanwhile.
    co_await Until{[r = request.get()] { return r->IsDone(); }};
    const HttpResult& result = request->Result();
    if (result.status == HttpStatus::Ok) {
      const std::string sprite = "IconAd/" + icon.IconURL;
      gw::Image* image = IconImage.Get();
      if (!GetRun().Get<Sprites>().AddImage(sprite, result.body)) {
        Log::Warning("Icon ad {}: not a PNG or JPEG image", index);
      } else if (image) {
        image->sprite = sprite;
        image->type = ImageType::Simple;
        image->color = {1, 1, 1, 1};
        image->SetNativeSize();
        shown_ = static_cast<int>(index);
        shownStorePage_ = icon.PlayStoreURL;
      }
    } else {
      Log::Warning("Icon ad {}: {}", index, result.error);
    }
    // Failures wait too, so a bad address is not followed by an immediate new download.
    co_await Wait{DelayPerAd};
    ++index;
  }
}

void IconAdHandler::IconAdDidPressed() {
  if (shown_ < 0) return;
  GetRun().Get<AppServices>().OpenURL(shownStorePage_);
}

}  // namespace gw
