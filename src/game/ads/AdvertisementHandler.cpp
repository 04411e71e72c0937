/*
 * Turns the ad settings into run-wide state from local files first and the settings server later,
 * and answers which network an ad event should show. Text from every source goes through
 * AdsXmlDocument and ReadAdsSettings into an AdsSettingsValues, and Apply spreads that over the
 * handler's events, AdInitializerState and ZUNTSettings, so a refused document touches none of
 * them. The first GetInstance() call must happen inside a run, since it loads the local copy
 * there. The two online sequences then wait on HTTP requests without blocking and end by calling
 * hooks in AdInitializerState, which carry the start-up on even after a failed download.
 */
#include "game/ads/AdvertisementHandler.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpSystem.h"
#include "game/ads/AdInitializerState.h"
#include "game/ads/AdsDocumentReader.h"
#include "game/ads/ZUNTSettings.h"

namespace gw {

namespace fs = std::filesystem;

namespace {

// One line, no declaration; start tags with an attribute end in " >".
const std::string BuiltInDocument =
    "<Vortelquads_SERVER>"
    "<Advertisement Name=\"GameComplete\" ><SkipCount>0</SkipCount>"
    "<AdvertisementType Name=\"UnityAd\" ><Percentage>50</Percentage></AdvertisementType>"
    "<AdvertisementType Name=\"Admob\" ><Percentage>50</Percentage></AdvertisementType>"
    "</Advertisement>"
    "<Advertisement Name=\"GameFail\" >"
    "<AdvertisementType Name=\"UnityAd\" ><Percentage>50</Percentage></AdvertisementType>"
    "<AdvertisementType Name=\"Admob\" ><Percentage>50</Percentage></AdvertisementType>"
    "</Advertisement>"
    "<Advertisement Name=\"PlayButtonPress\" >"
    "<AdvertisementType Name=\"Chartboost\" ><Percentage>100</Percentage></AdvertisementType>"
    "</Advertisement>"
    "<Advertisement Name=\"GameplayHome\" >"
    "<AdvertisementType Name=\"UnityAd\" ><Percentage>50</Percentage></AdvertisementType>"
    "<AdvertisementType Name=\"Admob\" ><Percentage>50</Percentage></AdvertisementType>"
    "</Advertisement>"
    "</Vortelquads_SERVER>";

// Ends in a slash because ServerFileUrl appends the file name directly to it.
constexpr std::string_view ServerFolder = "advertisement_settings/";

// `lower` is lowercase letters only: setting bit 5 folds exactly 'A'-'Z' onto them, and no
// other byte lands on a lowercase letter, so the comparison needs no branch per letter.
[[gnu::always_inline]] inline bool EqualsIgnoreCase(std::string_view text, std::string_view lower) {
  // Equal lengths are also what keeps the reads of `lower` below within bounds, as the loops test
  // only the size of `text`.
  if (text.size() != lower.size()) return false;
  constexpr uint64_t Fold = 0x2020202020202020ull;
  // Collects every differing bit, so one test at the end covers the whole text: a single mismatch
  // anywhere leaves it nonzero.
  uint64_t diff = 0;
  size_t i = 0;
  // Eight bytes at a time, copied because the text may be unaligned. "GameComplete" has 12
  // letters: one pass here, then four single bytes below. Byte order does not matter, since both
  // words are loaded alike and Fold is the same in each byte.
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t a, b;
    std::memcpy(&a, text.data() + i, 8);
    std::memcpy(&b, lower.data() + i, 8);
    diff |= (a | Fold) ^ b;
  }
  for (; i < text.size(); ++i)
    diff |= static_cast<unsigned char>(text[i] | 0x20) ^ static_cast<unsigned char>(lower[i]);
  return diff == 0;
}

// Shared by the persistent copy, the shipped copy and the first server file, so that all three
// carry the same name for one package.
std::string PackageComponent() {
  return AdvertisementHandler::SafeFileComponent(ZUNTSettings::getANDROID_PACKAGE());
}

// Missing is an ordinary case that TryLocalCopy passes over silently; Failed comes with an error
// text and is logged.
enum class FileRead { Ok, Missing, Failed };

// Reads a local copy, at most one byte more than a document may have.
FileRead ReadLocalFile(const std::string& path, std::string& text, std::string& error) {
  std::error_code ec;
  // With an error code, exists() gives false instead of throwing, so a path that cannot be
  // examined counts as missing too.
  if (path.empty() || !fs::exists(path, ec)) return FileRead::Missing;
  if (!fs::is_regular_file(path, ec)) {  // a pipe or a device would hold the start up
    error = "it is not a regular file";
    return FileRead::Failed;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "it cannot be opened";
    return FileRead::Failed;
  }
  // The extra byte makes an oversized file visible: it arrives as at least 524289 bytes and is
  // refused by the parser, where a read cut at the limit of 524288 would look like a complete but
  // damaged document.
  text.resize(AdsXmlDocument::MaxBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reading a file shorter than the buffer sets the end and fail flags, so only the bad flag tells
  // a real read error here.
  if (in.bad()) {
    error = "it cannot be read";
    return FileRead::Failed;
  }
  // Cuts the buffer back to the bytes read; an empty file gives an empty text.
  text.resize(static_cast<size_t>(in.gcount()));
  return FileRead::Ok;
}

// Reads and checks one local copy; false when it is missing or refused (logged).
bool TryLocalCopy(const std::string& path, std::string_view what, std::string& text,
                  AdsSettingsValues& values) {
  std::string error;
  switch (ReadLocalFile(path, text, error)) {
    case FileRead::Missing:
      return false;
    case FileRead::Failed:
      Log::Error("The ad settings {} {} was not used: {}", what, path, error);
      return false;
    case FileRead::Ok:
      break;
  }
  const AdsXmlDocument doc = AdsXmlDocument::Parse(text, what);
  if (!ReadAdsSettings(doc, values, error)) {
    Log::Error("The ad settings {} {} was refused: {}", what, path, error);
    return false;
  }
  return true;
}

// A network id the documents may set: the section's network, the key, and where it goes.
struct NetworkIdSlot {
  // Compared exactly, letter case included, unlike the event and network names that GetAdEventType
  // and GetAdType look up.
  std::string_view network;
  std::string_view key;
  std::string ZUNTSettings::*field;
};

// Ids go to the Android settings: the game is built for Android.
constexpr std::array<NetworkIdSlot, 10> NetworkIdSlots = {{
    {"UnityAd", "UnityAds", &ZUNTSettings::UNITY_ADS_GAME_ID_ANDROID},
    {"Chartboost", "AppID", &ZUNTSettings::CHARTBOOST_APP_ID},
    {"Chartboost", "AppSignature", &ZUNTSettings::CHARTBOOST_APP_SIGNATURE},
    {"Admob", "AdmobAdUnitBannerID", &ZUNTSettings::ADMOB_BANNER_ID_ANDROID},
    {"Admob", "AdmobAdUnitInterstetialID", &ZUNTSettings::ADMOB_INTERSTITIAL_ID_ANDROID},
    {"AdColony", "AdColonyAppID", &ZUNTSettings::ADCOLONY_APP_ID_ANDROID},
    {"AdColony", "AdColonyAppZoneID", &ZUNTSettings::ADCOLONY_ZONE_ID_ANDROID},
    {"Vungle", "VungleAppIDs", &ZUNTSettings::VUNGLE_APP_ID_ANDROID},
    {"Vungle", "VunglePlacementReferenceID", &ZUNTSettings::VUNGLE_PLACEMENT_ID_ANDROID},
    {"Flurry", "FlurryAPI", &ZUNTSettings::FLURRY_API_ANDROID},
}};

// A present section sets every key of its network: the value found, or nothing at all.
void ApplyNetworkIds(const std::vector<AdsSettingsValues::IdSection>& sections) {
  // Networks without a section keep their ids. A Chartboost section with only "AppID" empties the
  // signature, and a second section for the same network overrides the first one entirely. A key
  // repeated within one section takes its last value.
  ZUNTSettings& settings = ZUNTSettings::Get();
  for (const auto& section : sections) {
    for (const NetworkIdSlot& slot : NetworkIdSlots) {
      if (section.network != slot.network) continue;
      std::string value;
      for (const auto& [key, id] : section.ids)
        if (key == slot.key) value = id;
      settings.*slot.field = std::move(value);
    }
  }
}

}  // namespace

AdvertisementHandler& AdvertisementHandler::GetInstance() {
  // The handler lives in the Run, so another run gets its own and loads its local document anew.
  auto& handler = Run::Current().Get<AdvertisementHandler>();
  if (!handler.made_) {
    // Set before the load, so a GetInstance() call made while loading gets this handler instead of
    // starting a second load.
    handler.made_ = true;
    handler.LoadLocalDocument();
  }
  return handler;
}

void AdvertisementHandler::LoadLocalDocument() {
  // Kept for readers of the field; the file paths below ask Files again and do not depend on it.
  PersistanceStoragePath = Run::Current().Get<Files>().PersistentDataPath().string();
  AdsSettingsValues values;
  std::string text;
  const bool persistentUsed = TryLocalCopy(GetAdSettingsPersistanceSotorageLocalFilePath(),
                                           "persistent copy", text, values);
  if (!persistentUsed) {
    if (TryLocalCopy(GetAdSettingsAssetsFilePath(), "shipped copy", text, values)) {
      // Saved as the persistent copy, which the next start tries first. From then on the shipped
      // file is read only if that copy is missing or refused.
      ReplaceLocalXMLFileWithFileData(text);
    } else {
      // This run goes without; the built-in settings take effect from the next start, or as
      // soon as the server's arrive.
      ReplaceLocalXMLFileWithFileData(GetFileXMLData());
      std::string error;
      // A refused copy may have left part of its content in `values`; reading the empty document
      // replaces it, so that Apply gets a consistent set with no events.
      ReadAdsSettings(AdsXmlDocument(), values, error);
    }
  }
  Apply(values);
}

// Takes `values` apart: strings and lists are moved out, and its events are exchanged for the old
// ones. The brand name, icons, events and failure stack are replaced even when the document has
// none, while the optional values change only when present.
void AdvertisementHandler::Apply(AdsSettingsValues& values) {
  for (const std::string& problem : values.problems) Log::Warning("Ad settings: {}", problem);
  AdInitializerState& state = AdInitializerState::Get();
  ApplicationBrandNameSTR = std::move(values.brandName);
  if (values.adShowDelay) ZUNTSettings::SetAD_SHOW_DELAY(*values.adShowDelay);
  state.Icons = std::move(values.icons);
  if (values.delayPerIcon) state.DelayPerIconAd = *values.delayPerIcon;
  // A swap rather than a move, because LoadAdsSettingsFromXMLDocument picks up the replaced events
  // from `values` to reuse their storage.
  std::swap(AdEvents, values.events);
  FailureStack = std::move(values.failureStack);
  ApplyNetworkIds(values.idSections);
  if (values.update) {
    state.ShouldShowUpdateDialogue = true;
    state.UpdateDialogueSkipCount = values.update->skipCount;
    state.UpdateDialogueText = std::move(values.update->text);
    state.UpdateDialogueVersion = values.update->version;
  }
  if (values.information) {
    state.ShouldShowInformationDialogue = true;
    state.InformationDialogueText = std::move(values.information->text);
    state.InformationDialogueHeading = std::move(values.information->heading);
    state.InformationDialogueVersion = values.information->version;
  }
  if (values.privacy) {
    state.ShouldShowPrivacyDialogue = true;
    state.PrivacyDialogueText = std::move(values.privacy->text);
    state.PrivacyDialogueURL = std::move(values.privacy->url);
  }
  // Needed before any draw, since the ranges come from the weights. Two entries of 50 get [0, 50)
  // and [50, 100) with MaximumPercentage 100, so the number 50 belongs to the second entry.
  for (AdvertisementEvent& event : AdEvents) event.RefreshRanges();
}

// Adds the slash only if the base lacks it: "base" and "base/" both lead to
// "base/advertisement_settings/" plus the name. Callers check for an empty base first.
std::string AdvertisementHandler::ServerFileUrl(std::string_view fileName) {
  std::string url = ZUNTSettings::getSETTINGS_SERVER_URL();
  if (!url.empty() && url.back() != '/') url += '/';
  url += ServerFolder;
  url += fileName;
  return url;
}

bool AdvertisementHandler::UseServerReply(const std::string& text, std::string_view file) {
  const AdsXmlDocument doc =
      ReadFileFromXMLData(text, "server file " + std::string(ServerFolder) + std::string(file));
  if (!LoadAdsSettingsFromXMLDocument(doc)) return false;
  // Kept only now: the next start must not inherit a reply that could not be used.
  ReplaceLocalXMLFileWithFileData(text);
  // True means applied; a copy that could not be saved is only logged, as the settings are already
  // in force for this run.
  return true;
}

Sequence AdvertisementHandler::LoadAdvertisementSettingsOnline() {
  // In order of preference, requested one after the other. The default file is asked for both when
  // the first transfer fails and when its reply is refused.
  const std::array<std::string, 2> files = {
      PackageComponent() + ".xml",
      "Default_" + SafeFileComponent(ZUNTSettings::getBrand().BrandName) + ".xml"};
  bool applied = false;
  if (ZUNTSettings::getSETTINGS_SERVER_URL().empty()) {
    Log::Info("No settings server is set; the ad settings stay as loaded");
  } else {
    // A failed transfer is logged by the client, a refused reply by the loader.
    for (size_t i = 0; i < files.size() && !applied; ++i) {
      std::shared_ptr<HttpRequest> request =
          Run::Current().Get<HttpSystem>().Client().Get(ServerFileUrl(files[i]), DownloadOptions);
      // By plain pointer (the frame keeps the request): GCC 12 destroys by-value captures of a
      // lambda inside a co_await operand twice.
      co_await Until{[r = request.get()] { return r->IsDone(); }};
      if (request->Result().status == HttpStatus::Ok)
        applied = UseServerReply(request->Result().body, files[i]);
    }
  }
  if (!applied) Log::Warning("Error Retrieving Server Ads File");
  // Outside all the conditions above, so whoever waits for the hook goes on without a server or a
  // usable reply as well.
  if (const auto& hook = AdInitializerState::Get().AdFileDidLoaded) hook();
}

// Takes the name by value: the coroutine frame then owns it across the wait, when a caller's
// string could already be gone.
Sequence AdvertisementHandler::GetBrandDetailOnline(std::string brandName) {
  bool received = false;
  if (!ZUNTSettings::getSETTINGS_SERVER_URL().empty()) {
    std::shared_ptr<HttpRequest> request = Run::Current().Get<HttpSystem>().Client().Get(
        ServerFileUrl("ApplicationBrands.xml"), DownloadOptions);
    co_await Until{[r = request.get()] { return r->IsDone(); }};
    if (request->Result().status == HttpStatus::Ok) {
      // Records the transfer alone. A document that is refused or lacks the brand is logged by the
      // loader, so the warning below stays for a failed transfer or an unset server.
      received = true;
      LoadBrandSettingsFromXMLDocument(
          ReadFileFromXMLData(request->Result().body, "brand document"), brandName);
    }
  }
  if (!received) Log::Warning("Error Reading Brand File Online");
  if (const auto& hook = AdInitializerState::Get().InitializeAndLoadAllAds) hook();
}

bool AdvertisementHandler::LoadAdsSettingsFromXMLDocument(const AdsXmlDocument& document) {
  AdsSettingsValues values;
  // Two event lists take turns: the spare one is filled while AdEvents stays in force, and Apply
  // swaps them only after a successful read.
  values.events = std::move(spareEvents_);
  std::string error;
  const bool read = ReadAdsSettings(document, values, error);
  if (read) {
    Apply(values);
  } else {
    Log::Error("The ad settings {} was refused: {}; the settings in force stay", document.Source(),
               error);
  }
  // What Apply replaced (or what the refused document filled) serves the next document.
  spareEvents_ = std::move(values.events);
  return read;
}

bool AdvertisementHandler::LoadBrandSettingsFromXMLDocument(const AdsXmlDocument& document,
                                                            std::string_view brandName) {
  if (!document.IsValid()) {
    Log::Error("The {} was refused: {}; the brand stays as it was", document.Source(),
               document.Error());
    return false;
  }
  ApplicationBrand brand;
  if (!ReadBrand(document, brandName, brand)) {
    Log::Info("The {} has no brand \"{}\"; the brand stays as it was", document.Source(),
              brandName);
    return false;
  }
  // The brand is held in two places, which must change together: the run's ad state and
  // ZUNTSettings.
  AdInitializerState::Get().SelectedBrand = brand;
  ZUNTSettings::SetApplicationBrand(brand);
  return true;
}

AdsXmlDocument AdvertisementHandler::ReadFileFromXMLData(std::string_view text,
                                                         std::string_view source) {
  return AdsXmlDocument::Parse(text, source);
}

bool AdvertisementHandler::ReplaceLocalXMLFileWithFileData(std::string_view text) {
  const std::string path = GetAdSettingsPersistanceSotorageLocalFilePath();
  if (path.empty()) {
    Log::Warning("No persistent data directory is set; the ad settings copy is not kept");
    return false;
  }
  const fs::path file(path);
  // In the same directory as the final file, so that the rename stays on one file system and
  // replaces the old copy in one step.
  const fs::path temporary = fs::path(path + ".new");
  std::error_code ec;
  // A failure here is not checked by itself; it shows up below, when the temporary file cannot be
  // opened.
  fs::create_directories(file.parent_path(), ec);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closed explicitly so that buffered bytes are written before the check, which then covers
    // opening, writing and flushing together.
    out.close();
    if (!out) {
      fs::remove(temporary, ec);
      Log::Error("The ad settings copy {} could not be written", path);
      return false;
    }
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    fs::remove(temporary, ec);
    Log::Error("The ad settings copy {} could not be replaced: {}", path, ec.message());
    return false;
  }
  return true;
}

// A new name must go under the case for its exact length; under another one it can never match and
// the event reads as Default.
AdvertisementEventType AdvertisementHandler::GetAdEventType(std::string_view name) {
  using E = AdvertisementEventType;
  // By length first: documents name an event for every "Advertisement".
  switch (name.size()) {
    case 8:
      if (EqualsIgnoreCase(name, "gamefail")) return E::GameFail;
      break;
    case 9:
      if (EqualsIgnoreCase(name, "gamestart")) return E::GameStart;
      if (EqualsIgnoreCase(name, "gamepause")) return E::GamePause;
      break;
    case 12:
      if (EqualsIgnoreCase(name, "gamecomplete")) return E::GameComplete;
      if (EqualsIgnoreCase(name, "gameplayhome")) return E::GameplayHome;
      break;
    case 13:
      if (EqualsIgnoreCase(name, "gameplaystart")) return E::GameplayStart;
      break;
    case 14:
      if (EqualsIgnoreCase(name, "selectionscene")) return E::SelectionScene;
      break;
    case 15:
      if (EqualsIgnoreCase(name, "playbuttonpress")) return E::PlayButtonPress;
      break;
    case 20:
      if (EqualsIgnoreCase(name, "mainmenuexitdialogue")) return E::MainMenuExitDialogue;
      if (EqualsIgnoreCase(name, "gameplayexitdialogue")) return E::GameplayExitDialogue;
      break;
    default:
      break;
  }
  return E::Default;
}

// Anything unmatched falls through to Admob, "admob" itself included. "UnityAds", with 8 letters,
// is compared only with "applovin" and "adcolony" and so gives Admob too.
AdvertisementType AdvertisementHandler::GetAdType(std::string_view name) {
  using T = AdvertisementType;
  // By length first: documents name a network for every entry.
  switch (name.size()) {
    case 4:
      if (EqualsIgnoreCase(name, "none")) return T::NONE;
      break;
    case 6:
      if (EqualsIgnoreCase(name, "vungle")) return T::Vungle;
      if (EqualsIgnoreCase(name, "iconad")) return T::IconAd;
      break;
    case 7:
      if (EqualsIgnoreCase(name, "unityad")) return T::UnityAd;
      break;
    case 8:
      if (EqualsIgnoreCase(name, "applovin")) return T::AppLovin;
      if (EqualsIgnoreCase(name, "adcolony")) return T::AdColony;
      break;
    case 10:
      if (EqualsIgnoreCase(name, "chartboost")) return T::Chartboost;
      break;
    default:
      break;
  }
  return T::Admob;
}

// When a document lists an event twice, only the first is found. The pointer leads into AdEvents,
// so do not keep it across a load: Apply exchanges the list.
AdvertisementEvent* AdvertisementHandler::GetAdvertisementEventWithType(
    AdvertisementEventType type) {
  for (AdvertisementEvent& event : AdEvents)
    if (event.DefinedName == type) return &event;
  return nullptr;
}

AdvertisementType AdvertisementHandler::GetAdTypeToShowAtAdEvent(AdvertisementEventType type) {
  AdvertisementEvent* event = GetAdvertisementEventWithType(type);
  if (!event) {
    Log::Info("No Ad Event With Type {} Added. Please Ad One(If Required)",
              AdvertisementEventTypeName(type));
    return AdvertisementType::NONE;
  }
  const auto& draw = AdInitializerState::Get().DrawAdType;
  // The hook gets the stored event, not a copy, so whatever it changes there lasts until the next
  // document is applied.
  return draw ? draw(*event) : AdvertisementType::NONE;
}

bool AdvertisementHandler::TestExistanceIconAdAtAdEvent(AdvertisementEventType type) {
  const AdvertisementEvent* event = GetAdvertisementEventWithType(type);
  if (!event) return false;
  // Weights are not looked at: an IconAd entry with Percentage 0 counts as well.
  for (const AdvertisementInfo& info : event->Advertisements)
    if (info.Type == AdvertisementType::IconAd) return true;
  return false;
}

std::string AdvertisementHandler::GetAdSettingsPersistanceSotorageLocalFilePath() {
  const fs::path& dir = Run::Current().Get<Files>().PersistentDataPath();
  if (dir.empty()) return {};
  return (dir / (PackageComponent() + ".xml")).string();
}

std::string AdvertisementHandler::GetAdSettingsAssetsFilePath() {
  const fs::path& dir = Run::Current().Get<Files>().ApplicationDataPath();
  if (dir.empty()) return {};
  return (dir / "settings" / "ZUNTAds" / "ManualXML" / (PackageComponent() + ".xml")).string();
}

const std::string& AdvertisementHandler::GetFileXMLData() { return BuiltInDocument; }

// Works byte by byte: "../a b" loses its two leading dots and becomes "_a_b", and ".." becomes
// "unnamed". Different names can meet in one result, as "a/b" and "a_b" do.
std::string AdvertisementHandler::SafeFileComponent(std::string_view name) {
  constexpr size_t MaxLength = 128;
  std::string out;
  out.reserve(std::min(name.size(), MaxLength));
  for (char c : name) {
    if (out.size() == MaxLength) break;
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-' || c == '_';
    // Tests the output rather than the position, so a whole run of leading dots goes, while dots
    // after the first kept byte stay.
    if (c == '.' && out.empty()) continue;
    out.push_back(keep ? c : '_');
  }
  if (out.empty()) out = "unnamed";
  return out;
}

}  // namespace gw
