#pragma once
// The ad networks the game can show ads from, each behind the few operations the ad layer
// needs of it, and their sandbox stand-ins.
//
// The real kits are outside services this build cannot reach; every network here is a
// sandbox whose readiness, load failures and video results come from AdSandboxSettings (a
// settings file, then the GW_AD_SANDBOX environment variable, then the front-end's options;
// see ApplyAdSandboxOptions). Loads complete at once. A shown ad goes to the presenter (the
// game's house-ad overlay); without one it is logged and closes at once.
//
//   AdNetworks& ads = GetRun().Get<AdNetworks>();
//   if (ads.Admob().IsInterstitialLoaded()) ads.Admob().ShowInterstitial(onClosed);

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

enum class AdVideoResult { Finished, Skipped, Failed };

// How one sandbox network behaves.
struct SandboxNetwork {
  // Loads (request, cache, preload) succeed; off: the network never has an ad ready.
  bool Fills = true;
  // Its banner loads; off: the banner reports a load failure.
  bool BannerLoads = true;
};

struct AdSandboxSettings {
  SandboxNetwork Admob;
  SandboxNetwork Chartboost;
  SandboxNetwork UnityAd;
  SandboxNetwork AppLovin;
  SandboxNetwork AdColony;
  SandboxNetwork Vungle;
  // How every video ad ends when it is closed.
  AdVideoResult VideoResult = AdVideoResult::Finished;
};

// Applies comma-separated options to `settings`: "all-ready", "none-ready",
// "<network>-ready", "<network>-failing" (no fill), "banners-failing", "video-finished",
// "video-skipped", "video-failed"; network names in any letter case ("applovin-failing").
// False with `error` naming the first unknown option (the options before it still apply).
bool ApplyAdSandboxOptions(std::string_view options, AdSandboxSettings& settings,
                           std::string& error);

// A shown ad as the presenter sees it.
struct ShownAd {
  std::string network;  // "Admob", "Chartboost", ...
  std::string kind;     // "interstitial", "video", "more apps", "banner"
  std::string placement;
};
using AdClosed = std::function<void(AdVideoResult)>;

class AdmobKit {
 public:
  virtual ~AdmobKit() = default;
  virtual void Initialize() = 0;
  virtual void RequestInterstitial(const std::string& unitId) = 0;
  virtual bool IsInterstitialLoaded() = 0;
  // The loaded interstitial; `closed` runs when the player closes it.
  virtual void ShowInterstitial(std::function<void()> closed) = 0;
  // A smart banner at the top; `loadFailed` runs when it cannot load.
  virtual void CreateBanner(const std::string& unitId, std::function<void()> loadFailed) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool BannerShown() const = 0;
};

class ChartboostKit {
 public:
  virtual ~ChartboostKit() = default;
  // (Re)creates the kit: whatever was cached is dropped.
  virtual void Initialize(const std::string& appId, const std::string& appSignature) = 0;
  virtual bool HasInterstitial(std::string_view location) = 0;
  virtual void CacheInterstitial(std::string_view location) = 0;
  // `dismissed` runs when the player dismisses or clicks it.
  virtual void ShowInterstitial(std::string_view location, std::function<void()> dismissed) = 0;
  virtual void CacheMoreApps(std::string_view location) = 0;
  virtual void ShowMoreApps(std::string_view location) = 0;
};

// The video ad network ("unityad"). Placement "" is the default one.
class VideoAdKit {
 public:
  virtual ~VideoAdKit() = default;
  virtual void Initialize(const std::string& gameId) = 0;
  virtual bool IsReady(std::string_view placement) = 0;
  // `result` says how the video ended.
  virtual void Show(std::string_view placement, AdClosed result) = 0;
};

class AppLovinKit {
 public:
  virtual ~AppLovinKit() = default;
  virtual void Initialize(const std::string& sdkKey) = 0;
  virtual bool HasPreloadedInterstitial() = 0;
  virtual void PreloadInterstitial() = 0;
  virtual void ShowInterstitial(std::function<void()> hidden) = 0;
  // Receives the kit's events by name ("LOADBANNERFAILED").
  virtual void SetEventListener(std::function<void(std::string_view)> listener) = 0;
  virtual void SetBannerPosition(std::string_view horizontal, std::string_view vertical) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool BannerShown() const = 0;
};

class AdColonyKit {
 public:
  virtual ~AdColonyKit() = default;
  virtual void Configure(const std::string& appId, const std::string& zoneId) = 0;
  virtual void RequestInterstitial() = 0;
  // An interstitial was received and has not expired.
  virtual bool HasInterstitial() = 0;
  // Shows it with its pre- and post-pop-ups; `closed` runs after it closes.
  virtual void ShowInterstitial(std::function<void()> closed) = 0;
};

class VungleKit {
 public:
  virtual ~VungleKit() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual bool IsAdvertAvailable(std::string_view placementId) = 0;
  virtual void PlayAd(std::string_view placementId, std::function<void()> closed) = 0;
};

// The run's ad networks (sandboxes), their settings and the presenter of shown ads.
class AdNetworks {
 public:
  AdNetworks();
  ~AdNetworks();
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;

  AdmobKit& Admob() { return *admob_; }
  ChartboostKit& Chartboost() { return *chartboost_; }
  VideoAdKit& Video() { return *video_; }
  AppLovinKit& AppLovin() { return *appLovin_; }
  AdColonyKit& AdColony() { return *adColony_; }
  VungleKit& Vungle() { return *vungle_; }

  // The sandbox behaviour; takes effect for the next load, show and readiness test.
  const AdSandboxSettings& Settings() const { return settings_; }
  void Configure(const AdSandboxSettings& settings) { settings_ = settings; }
  // Options the front-end was given for the sandbox (see ApplyAdSandboxOptions); applied
  // by ConfigureFrom after the file and the environment.
  void SetFrontEndOptions(std::string options) { frontEndOptions_ = std::move(options); }
  // `base` (the settings file), then GW_AD_SANDBOX, then the front-end's options. Unknown
  // options are logged and skipped.
  void ConfigureFrom(AdSandboxSettings base);

  // Whether a window shows ads to a player (the window sets it); headless runs close them.
  bool Interactive() const { return interactive_; }
  void SetInteractive(bool interactive) { interactive_ = interactive; }
  // Who shows an ad; without one, the ad is logged and closes at once.
  void SetPresenter(std::function<void(const ShownAd&, AdClosed)> presenter) {
    presenter_ = std::move(presenter);
  }
  // Hands a shown ad to the presenter; `closed` gets the sandbox's video result.
  void Present(ShownAd ad, AdClosed closed);

  // Every readiness test, as "<network>" in order: what the fallback chain tried.
  const std::vector<std::string>& ReadinessTests() const { return readinessTests_; }
  void ClearReadinessTests() { readinessTests_.clear(); }
  void NoteReadinessTest(std::string_view network);
  // Ads shown so far, in order.
  const std::vector<ShownAd>& Shown() const { return shown_; }

 private:
  AdSandboxSettings settings_;
  std::string frontEndOptions_;
  bool interactive_ = false;
  std::function<void(const ShownAd&, AdClosed)> presenter_;
  std::vector<std::string> readinessTests_;
  std::vector<ShownAd> shown_;
  std::unique_ptr<AdmobKit> admob_;
  std::unique_ptr<ChartboostKit> chartboost_;
  std::unique_ptr<VideoAdKit> video_;
  std::unique_ptr<AppLovinKit> appLovin_;
  std::unique_ptr<AdColonyKit> adColony_;
  std::unique_ptr<VungleKit> vungle_;
};

}  // namespace gw
