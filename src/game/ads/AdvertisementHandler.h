#pragma once
// The advertisement settings of the run: the events with their networks and weights, the
// failure stack and the brand name, as the settings documents set them.
//
// Start-up: GetInstance() makes the handler and loads the local document (the persistent copy,
// else the copy shipped with the game, else nothing while the built-in text is saved for the
// next start); LoadAdvertisementSettingsOnline() then asks the settings server and
// GetBrandDetailOnline() the brand document. Every document is read whole and checked before
// anything is applied: a refused one is logged with the reason and the settings in force stay.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/platform/Http.h"
#include "game/ads/AdsXmlDocument.h"
#include "game/ads/AdvertisementEvent.h"

namespace gw {

struct AdsSettingsValues;

class AdvertisementHandler {
 public:
  // The application's persistent data directory.
  std::string PersistanceStoragePath;
  std::vector<AdvertisementEvent> AdEvents;
  std::vector<AdvertisementType> FailureStack;
  // The brand named by the document, looked up in the brand document.
  std::string ApplicationBrandNameSTR;
  // Limits of the downloads from the settings server.
  HttpOptions DownloadOptions{.connectTimeoutMs = 5000,
                              .totalTimeoutMs = 15000,
                              .maxBytes = AdsXmlDocument::MaxBytes,
                              .maxRedirects = 3};

  // The run's handler, made (with its local document loaded) on the first call.
  static AdvertisementHandler& GetInstance();

  // Timed sequence: fetches "advertisement_settings/<package>.xml" from the settings server,
  // else ".../Default_<built-in brand name>.xml"; applies the first usable reply and then
  // keeps it as the persistent copy; finally calls the AdFileDidLoaded hook in every case.
  // Run it on a component that lives as long as the load (the handler itself outlives it).
  Sequence LoadAdvertisementSettingsOnline();
  // Timed sequence: fetches the brand document, applies the brand `brandName` from it, then
  // calls the InitializeAndLoadAllAds hook in every case.
  Sequence GetBrandDetailOnline(std::string brandName);

  // Applies an advertisement settings document. False, logged, with nothing changed when the
  // document was refused (see AdsXmlDocument and ReadAdsSettings).
  bool LoadAdsSettingsFromXMLDocument(const AdsXmlDocument& document);
  // Applies the brand `brandName` of a brand document to the selected brand and to
  // ZUNTSettings. False, with nothing changed, when the document was refused or has no such
  // brand.
  bool LoadBrandSettingsFromXMLDocument(const AdsXmlDocument& document, std::string_view brandName);
  // Reads a document from outside text; see AdsXmlDocument. `source` names it in messages.
  static AdsXmlDocument ReadFileFromXMLData(std::string_view text,
                                            std::string_view source = "settings document");
  // Replaces the persistent copy with `text` (written next to it, then renamed over it, so a
  // failed write never leaves half a file). False, logged, when it could not be written.
  bool ReplaceLocalXMLFileWithFileData(std::string_view text);

  // Event and network types by their document names, in any letter case.
  static AdvertisementEventType GetAdEventType(std::string_view name);
  static AdvertisementType GetAdType(std::string_view name);

  // The first event of that type, or null.
  AdvertisementEvent* GetAdvertisementEventWithType(AdvertisementEventType type);
  // The network to show at this occurrence of the event (the DrawAdType hook); NONE, logged,
  // when the document has no such event.
  AdvertisementType GetAdTypeToShowAtAdEvent(AdvertisementEventType type);
  // Whether that event lists an IconAd entry.
  bool TestExistanceIconAdAtAdEvent(AdvertisementEventType type);

  // `name` reduced to one safe path component, also safe in an address: letters, digits, '.',
  // '-' and '_' are kept, any other byte becomes '_', leading dots are dropped (no "..", no
  // hidden file), at most 128 bytes remain; "unnamed" when nothing does. Names the files.
  static std::string SafeFileComponent(std::string_view name);

  // <persistent data directory>/<package>.xml; empty while no persistent directory is set.
  static std::string GetAdSettingsPersistanceSotorageLocalFilePath();
  // <application data directory>/settings/ZUNTAds/ManualXML/<package>.xml; empty while no
  // application data directory is set.
  static std::string GetAdSettingsAssetsFilePath();
  // The built-in document, used when neither a local copy nor the server has one.
  static const std::string& GetFileXMLData();

 private:
  // Local load: the first usable copy, applied (an empty document when there is none).
  void LoadLocalDocument();
  void Apply(AdsSettingsValues& values);
  // Applies a server reply and, once applied, keeps it as the persistent copy.
  bool UseServerReply(const std::string& text, std::string_view file);
  static std::string ServerFileUrl(std::string_view fileName);

  bool made_ = false;
  // The events of the document replaced last, kept for their storage (see ReadAdsSettings).
  std::vector<AdvertisementEvent> spareEvents_;
};

}  // namespace gw
