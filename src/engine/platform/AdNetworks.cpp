/*
 * Implements every ad network as an in-process sandbox and parses the options that steer them.
 * Each kit keeps its ads in SandboxSlots, which read the owner's settings on every call, so a
 * changed setting acts at once without rebuilding a kit. Showing an ad goes from the kit through
 * its slot to AdNetworks::Present, which records it and either hands it to the presenter or closes
 * it on the spot. Kits ignore loads until they are initialized, and showing does not check
 * readiness, so callers test that first.
 */
#include "engine/platform/AdNetworks.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"

namespace gw {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative values other than EOF, which a plain
  // char may hold.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

struct NamedNetwork {
  std::string_view name;
  // A pointer to member, not to an object, so one constant table can reach the same network in
  // whichever settings object is passed in.
  SandboxNetwork AdSandboxSettings::*network;
};
constexpr std::array<NamedNetwork, 6> Networks = {{
    {"admob", &AdSandboxSettings::Admob},
    {"chartboost", &AdSandboxSettings::Chartboost},
    {"unityad", &AdSandboxSettings::UnityAd},
    {"applovin", &AdSandboxSettings::AppLovin},
    {"adcolony", &AdSandboxSettings::AdColony},
    {"vungle", &AdSandboxSettings::Vungle},
}};

bool ApplyOption(std::string_view option, AdSandboxSettings& s) {
  auto every = [&](auto&& fn) {
    for (const NamedNetwork& n : Networks) fn(s.*n.network);
  };
  // These fixed words are matched exactly, including letter case, and before the split at the
  // dash, which would otherwise read "all" as a network name. The comma operator lets each line
  // apply its change and return true.
  if (option == "all-ready") return every([](SandboxNetwork& n) { n.Fills = true; }), true;
  if (option == "none-ready") return every([](SandboxNetwork& n) { n.Fills = false; }), true;
  if (option == "banners-failing")
    return every([](SandboxNetwork& n) { n.BannerLoads = false; }), true;
  if (option == "video-finished") return s.VideoResult = AdVideoResult::Finished, true;
  if (option == "video-skipped") return s.VideoResult = AdVideoResult::Skipped, true;
  if (option == "video-failed") return s.VideoResult = AdVideoResult::Failed, true;
  // Splits at the last dash: "AppLovin-failing" gives the network "AppLovin" and the state
  // "failing", both compared without regard to case.
  const size_t dash = option.rfind('-');
  if (dash == std::string_view::npos) return false;
  const std::string_view network = option.substr(0, dash);
  const std::string_view state = option.substr(dash + 1);
  for (const NamedNetwork& n : Networks) {
    if (!EqualsNoCase(network, n.name)) continue;
    // Only Fills changes here; a network's banner behaviour is left as it was.
    if (EqualsNoCase(state, "ready")) return (s.*n.network).Fills = true, true;
    if (EqualsNoCase(state, "failing")) return (s.*n.network).Fills = false, true;
  }
  // Reached for an unknown network and also for a known one with an unknown state, since no other
  // table entry matches.
  return false;
}

// One ad a sandbox network may hold: loaded by a request when the network fills.
class SandboxSlot {
 public:
  // Keeps a reference to the owner, which must outlive the slot. The member pointer selects this
  // network's part of the settings at each call.
  SandboxSlot(AdNetworks& owner, std::string network, SandboxNetwork AdSandboxSettings::*which)
      : owner_(owner), network_(std::move(network)), which_(which) {}

  const SandboxNetwork& Behaviour() const { return owner_.Settings().*which_; }
  // A load completes at once, and one that does not fill also discards an ad held from before.
  void Load() { loaded_ = Behaviour().Fills; }
  void Drop() { loaded_ = false; }
  bool Ready() {
    // Noted before the answer is known, so failed tests show up in the record as well.
    owner_.NoteReadinessTest(network_);
    // A network switched to "failing" after a load has nothing left to show either.
    return loaded_ && Behaviour().Fills;
  }
  // Shows the loaded ad; it is used up.
  void Show(std::string kind, std::string placement, AdClosed closed) {
    // Cleared before Present, because `closed` may run inside that call: a callback that requests
    // the next ad would otherwise have its fresh load wiped out.
    loaded_ = false;
    owner_.Present({network_, std::move(kind), std::move(placement)}, std::move(closed));
  }
  const std::string& Network() const { return network_; }

 private:
  AdNetworks& owner_;
  std::string network_;
  SandboxNetwork AdSandboxSettings::*which_;
  bool loaded_ = false;
};

// Drops the video result for ads that only report being closed.
AdClosed Closing(std::function<void()> closed) {
  return [closed = std::move(closed)](AdVideoResult) {
    // The wrapper itself is never empty, even around an empty callback, so the check has to happen
    // here.
    if (closed) closed();
  };
}

class SandboxAdmob final : public AdmobKit {
 public:
  explicit SandboxAdmob(AdNetworks& o) : ad_(o, "Admob", &AdSandboxSettings::Admob) {}
  void Initialize() override { initialized_ = true; }
  void RequestInterstitial(const std::string&) override {
    if (initialized_) ad_.Load();
  }
  bool IsInterstitialLoaded() override { return ad_.Ready(); }
  void ShowInterstitial(std::function<void()> closed) override {
    ad_.Show("interstitial", "", Closing(std::move(closed)));
  }
  void CreateBanner(const std::string&, std::function<void()> loadFailed) override {
    // Creating a banner only stores the callback; a load failure is reported by each ShowBanner
    // call made while BannerLoads is off.
    bannerFailed_ = std::move(loadFailed);
  }
  void ShowBanner() override {
    if (!ad_.Behaviour().BannerLoads) {
      // The state is updated before the callback, so code running inside it already sees the
      // banner as hidden.
      bannerShown_ = false;
      if (bannerFailed_) bannerFailed_();
      return;
    }
    bannerShown_ = true;
  }
  void HideBanner() override { bannerShown_ = false; }
  bool BannerShown() const override { return bannerShown_; }

 private:
  SandboxSlot ad_;
  bool initialized_ = false;
  bool bannerShown_ = false;
  std::function<void()> bannerFailed_;
};

class SandboxChartboost final : public ChartboostKit {
 public:
  // Both slots share one network name and one set of settings but hold their ads separately:
  // showing an interstitial does not use up the more-apps page.
  explicit SandboxChartboost(AdNetworks& o)
      : interstitial_(o, "Chartboost", &AdSandboxSettings::Chartboost),
        moreApps_(o, "Chartboost", &AdSandboxSettings::Chartboost) {}
  void Initialize(const std::string&, const std::string&) override {
    initialized_ = true;
    interstitial_.Drop();
    moreApps_.Drop();
  }
  bool HasInterstitial(std::string_view) override { return interstitial_.Ready(); }
  void CacheInterstitial(std::string_view) override {
    if (initialized_) interstitial_.Load();
  }
  void ShowInterstitial(std::string_view location, std::function<void()> dismissed) override {
    interstitial_.Show("interstitial", std::string(location), Closing(std::move(dismissed)));
  }
  void CacheMoreApps(std::string_view) override {
    if (initialized_) moreApps_.Load();
  }
  void ShowMoreApps(std::string_view location) override {
    // No close callback is passed; Present accepts an empty one.
    moreApps_.Show("more apps", std::string(location), nullptr);
    // The page stays available: the kit keeps it cached.
    CacheMoreApps(location);
  }

 private:
  SandboxSlot interstitial_;
  SandboxSlot moreApps_;
  bool initialized_ = false;
};

// Videos are always at hand once the network is up and fills.
class SandboxVideo final : public VideoAdKit {
 public:
  explicit SandboxVideo(AdNetworks& o) : ad_(o, "UnityAd", &AdSandboxSettings::UnityAd) {}
  void Initialize(const std::string&) override {
    initialized_ = true;
    ad_.Load();
  }
  // The short circuit means that no readiness test is recorded before Initialize, unlike in kits
  // that ask the slot directly.
  bool IsReady(std::string_view) override { return initialized_ && ad_.Ready(); }
  void Show(std::string_view placement, AdClosed result) override {
    ad_.Show("video", std::string(placement), std::move(result));
    // Must follow Show, which empties the slot; the other way round, the new ad would be dropped
    // at once.
    ad_.Load();
  }

 private:
  SandboxSlot ad_;
  bool initialized_ = false;
};

class SandboxAppLovin final : public AppLovinKit {
 public:
  explicit SandboxAppLovin(AdNetworks& o) : ad_(o, "AppLovin", &AdSandboxSettings::AppLovin) {}
  void Initialize(const std::string&) override { initialized_ = true; }
  bool HasPreloadedInterstitial() override { return ad_.Ready(); }
  void PreloadInterstitial() override {
    if (initialized_) ad_.Load();
  }
  void ShowInterstitial(std::function<void()> hidden) override {
    ad_.Show("interstitial", "", Closing(std::move(hidden)));
  }
  void SetEventListener(std::function<void(std::string_view)> listener) override {
    listener_ = std::move(listener);
  }
  // The sandbox draws no banner of its own, so the position has no effect.
  void SetBannerPosition(std::string_view, std::string_view) override {}
  void ShowBanner() override {
    if (!ad_.Behaviour().BannerLoads) {
      bannerShown_ = false;
      // This kit reports a failed banner as a named event to its single listener, not through a
      // callback given per banner.
      if (listener_) listener_("LOADBANNERFAILED");
      return;
    }
    bannerShown_ = true;
  }
  void HideBanner() override { bannerShown_ = false; }
  bool BannerShown() const override { return bannerShown_; }

 private:
  SandboxSlot ad_;
  bool initialized_ = false;
  bool bannerShown_ = false;
  std::function<void(std::string_view)> listener_;
};

class SandboxAdColony final : public AdColonyKit {
 public:
  explicit SandboxAdColony(AdNetworks& o) : ad_(o, "AdColony", &AdSandboxSettings::AdColony) {}
  void Configure(const std::string&, const std::string&) override { configured_ = true; }
  void RequestInterstitial() override {
    if (configured_) ad_.Load();
  }
  bool HasInterstitial() override { return ad_.Ready(); }
  void ShowInterstitial(std::function<void()> closed) override {
    ad_.Show("interstitial", "", Closing(std::move(closed)));
  }

 private:
  SandboxSlot ad_;
  bool configured_ = false;
};

// Vungle caches the next ad by itself.
class SandboxVungle final : public VungleKit {
 public:
  explicit SandboxVungle(AdNetworks& o) : ad_(o, "Vungle", &AdSandboxSettings::Vungle) {}
  void Initialize(const std::string&) override {
    initialized_ = true;
    ad_.Load();
  }
  // Nothing is recorded as a readiness test until the kit is initialized.
  bool IsAdvertAvailable(std::string_view) override { return initialized_ && ad_.Ready(); }
  void PlayAd(std::string_view placementId, std::function<void()> closed) override {
    ad_.Show("interstitial", std::string(placementId), Closing(std::move(closed)));
    // Refills after Show has used up the ad, so the next one is available whenever the network
    // fills.
    ad_.Load();
  }

 private:
  SandboxSlot ad_;
  bool initialized_ = false;
};

}  // namespace

bool ApplyAdSandboxOptions(std::string_view options, AdSandboxSettings& settings,
                           std::string& error) {
  while (!options.empty()) {
    const size_t comma = options.find(',');
    // For "admob-failing, video-skipped" the comma is at 13, so the first option is
    // "admob-failing" and the rest loses its leading space on the next pass. Without a comma,
    // substr takes everything that remains.
    const std::string_view option = Trim(options.substr(0, comma));
    options = comma == std::string_view::npos ? std::string_view() : options.substr(comma + 1);
    // Doubled or trailing commas are not errors.
    if (option.empty()) continue;
    if (!ApplyOption(option, settings)) {
      error = "unknown ad sandbox option \"" + std::string(option) + "\"";
      return false;
    }
  }
  return true;
}

// Each kit stores a reference to this object, so it must stay at one address; the deleted copy
// operations ensure that. During construction the reference is only stored, not used.
AdNetworks::AdNetworks()
    : admob_(std::make_unique<SandboxAdmob>(*this)),
      chartboost_(std::make_unique<SandboxChartboost>(*this)),
      video_(std::make_unique<SandboxVideo>(*this)),
      appLovin_(std::make_unique<SandboxAppLovin>(*this)),
      adColony_(std::make_unique<SandboxAdColony>(*this)),
      vungle_(std::make_unique<SandboxVungle>(*this)) {}

AdNetworks::~AdNetworks() = default;

// Later sources win: "unityad-failing" in the environment followed by "unityad-ready" from the
// front-end leaves the network filling. `base` is a working copy, so the kits never see a
// half-applied mix.
void AdNetworks::ConfigureFrom(AdSandboxSettings base) {
  std::string error;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("GW_AD_SANDBOX"); env && *env) {
    if (!ApplyAdSandboxOptions(env, base, error)) Log::Warning("GW_AD_SANDBOX: {}", error);
  }
  if (!frontEndOptions_.empty() && !ApplyAdSandboxOptions(frontEndOptions_, base, error))
    Log::Warning("Ad sandbox options: {}", error);
  settings_ = base;
}

void AdNetworks::Present(ShownAd ad, AdClosed closed) {
  // Recorded as a copy before anyone is told, so Shown() already includes the ad when the
  // presenter or `closed` runs. `ad` itself stays valid even if a callback shows another ad and
  // shown_ reallocates.
  shown_.push_back(ad);
  if (presenter_) {
    // From here the presenter owns `closed` and decides when it runs.
    presenter_(ad, std::move(closed));
    return;
  }
  Log::Info("Sandbox {} {} shown and closed", ad.network, ad.kind);
  if (closed) closed(settings_.VideoResult);
}

void AdNetworks::NoteReadinessTest(std::string_view network) {
  // Bounded: a long session must not grow it without end.
  if (readinessTests_.size() >= 4096) readinessTests_.clear();
  // At 4096 entries the whole list is emptied, not just its oldest part, so it then holds only the
  // tests since that point.
  readinessTests_.emplace_back(network);
}

}  // namespace gw
