/*
 * Reads the ad settings XML into plain values, and one brand's entry out of the same kind of
 * document. ReadAdsSettings clears the values, gathers the wanted elements in one walk through
 * FindAll, then hands each list to its own reader, the events first because a refused event ends
 * the read. Those readers share AdsSettingsValues: they put there what they could read, and note
 * in its problems values they replaced or left out. ReadBrand works apart from this and writes
 * only to the brand it is given.
 */
#include "game/ads/AdsDocumentReader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "game/ads/AdvertisementHandler.h"

namespace gw {

namespace {

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A number as the document writes it: optional sign, spaces around, nothing else. The
// library's own readers (as_int, as_float) would take "12abc" as 12 and clamp what does not
// fit; a weight like that is refused instead.
template <class N>
bool ParseNumber(std::string_view text, N& out) {
  std::string_view s = Trim(text);
  // from_chars takes no plus sign, so one is removed first. In "+-5" it stays, which makes the
  // parse fail instead of giving -5.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars reads "inf" and "nan" as floating-point values; neither can serve as a delay or a
  // version.
  if constexpr (std::is_floating_point_v<N>)
    if (!std::isfinite(out)) return false;
  // Text left over after the number is a failure too, yet by then `out` may be written: "12abc"
  // returns false with 12 in it. Callers that go on must set their default again.
  return ec == std::errc() && end == s.data() + s.size();
}

std::string Value(XmlElement e) { return std::string(e.Attribute("Value")); }
std::string Name(XmlElement e) { return std::string(e.Attribute("Name")); }

// The elements read from anywhere in the document, in document order.
struct Found {
  std::vector<XmlElement> brandNames, adShowDelays, icons, events, failureStacks, ids, updates,
      informations, privacies;
};

Found FindAll(const XmlDocument& doc) {
  // Pairs each element name with the list it goes to, through a pointer to member; the match is
  // exact, letter case included.
  static constexpr std::pair<std::string_view, std::vector<XmlElement> Found::*> Wanted[] = {
      {"ApplicationBrandName", &Found::brandNames}, {"AdShowDelay", &Found::adShowDelays},
      {"AdvertisementIcons", &Found::icons},        {"Advertisement", &Found::events},
      {"FailureStack", &Found::failureStacks},      {"AdvertisementIDs", &Found::ids},
      {"UpdateVersionDialogue", &Found::updates},   {"InformationDialogue", &Found::informations},
      {"PrivacyDialogue", &Found::privacies},
  };
  Found found;
  doc.ForEachElement([&found](XmlElement e) {
    const std::string_view elementName = e.Name();
    for (const auto& [name, list] : Wanted)
      if (elementName == name) (found.*list).push_back(e);
    return true;
  });
  return found;
}

std::string Describe(XmlElement advertisement, size_t index) {
  return fmt::format("Advertisement \"{}\" (event {}, at byte {})", advertisement.Attribute("Name"),
                     index + 1, advertisement.Offset());
}

// One "Advertisement" into `event`, whose strings and lists keep their storage; false with
// `error` for a shape that is refused.
bool ReadEvent(XmlElement node, size_t index, AdvertisementEvent& event, AdsSettingsValues& values,
               std::string& error) {
  event.RawName = node.Attribute("Name");
  event.DefinedName = AdvertisementHandler::GetAdEventType(event.RawName);
  // A reused event may carry the numbers of an earlier document. The total stays 0 here, and the
  // draw gives NONE for such an event until the total is worked out from the weights.
  event.MaximumPercentage = 0;
  event.SkipCount = 0;
  const std::vector<XmlElement> entries = node.Children("AdvertisementType");
  event.Advertisements.resize(entries.size());
  // Wider than the limit it is tested against, so that adding one more weight cannot wrap before
  // the test.
  int64_t total = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    AdvertisementInfo& info = event.Advertisements[i];
    info.RawType = entries[i].Attribute("Name");
    info.Type = AdvertisementHandler::GetAdType(info.RawType);
    info.Percentage = 0;
    const XmlElement percentage = entries[i].Child("Percentage");
    if (!percentage) {
      error = fmt::format("{}: AdvertisementType \"{}\" has no Percentage", Describe(node, index),
                          info.RawType);
      return false;
    }
    const std::string text = percentage.Text();
    if (!ParseNumber(text, info.Percentage)) {
      error = fmt::format(
          "{}: Percentage \"{}\" of AdvertisementType \"{}\" is not a whole number from 0 up",
          Describe(node, index), text, info.RawType);
      return false;
    }
    if (info.Percentage < 0) {  // one bad weight does not cost the rest of the document
      values.problems.push_back(
          fmt::format("{}: Percentage \"{}\" of AdvertisementType \"{}\" is negative; using 0",
                      Describe(node, index), text, info.RawType));
      info.Percentage = 0;
    }
    total += info.Percentage;
    if (total > std::numeric_limits<int32_t>::max()) {
      error = fmt::format("{}: the weights add up to more than {}", Describe(node, index),
                          std::numeric_limits<int32_t>::max());
      return false;
    }
  }
  if (entries.empty()) {
    error = fmt::format("{} has no AdvertisementType", Describe(node, index));
    return false;
  }
  const XmlElement skip = node.Child("SkipCount");
  if (!skip) {
    values.problems.push_back(fmt::format("{} has no SkipCount; using 0", Describe(node, index)));
  } else if (const std::string text = skip.Text(); !ParseNumber(text, event.SkipCount)) {
    // A text such as "12abc" has left 12 here by now.
    event.SkipCount = 0;
    values.problems.push_back(fmt::format("{}: SkipCount \"{}\" is not a whole number; using 0",
                                          Describe(node, index), text));
  }
  return true;
}

void ReadIcons(XmlElement icons, AdsSettingsValues& values) {
  if (const XmlElement delay = icons.Child("DelayPerAd")) {
    float seconds = 0;
    if (ParseNumber(delay.Attribute("Value"), seconds)) {
      values.delayPerIcon = seconds;
    } else {
      values.problems.push_back(fmt::format(
          "DelayPerAd \"{}\" is not a number; the icon delay stays as it was", Value(delay)));
    }
  }
  for (const XmlElement icon : icons.Child("Icons").Children())
    values.icons.push_back({Value(icon.Child("Icon")), Value(icon.Child("PlayStoreURL"))});
}

// One entry per child node of any kind (a comment takes a place too), typed by the children
// named "AdvertisementType"; the places left over stay NONE.
void ReadFailureStack(const std::vector<XmlElement>& stacks, AdsSettingsValues& values) {
  size_t count = 0;
  for (const XmlElement stack : stacks) count += stack.NodeCount();
  // An absent or empty stack brings the built-in order.
  if (count == 0) {
    values.failureStack = DefaultFailureStack();
    return;
  }
  // Each node is given a place, but the types fill from the front: two types with a comment
  // between them give three places, holding the two types and then NONE. A fallback that reaches
  // NONE stops there. The types are among the counted nodes, so `next` cannot pass the end.
  values.failureStack.assign(count, AdvertisementType::NONE);
  size_t next = 0;
  for (const XmlElement stack : stacks)
    for (const XmlElement entry : stack.Children("AdvertisementType"))
      values.failureStack[next++] = AdvertisementHandler::GetAdType(entry.Attribute("Name"));
}

void ReadIds(const std::vector<XmlElement>& lists, AdsSettingsValues& values) {
  for (const XmlElement ids : lists) {
    for (const XmlElement section : ids.Children("AdvertisementID")) {
      AdsSettingsValues::IdSection& out = values.idSections.emplace_back();
      out.network = Name(section);
      for (const XmlElement id : section.Children("AdvertisementIDName"))
        out.ids.emplace_back(Name(id), id.Child("Value").Text());
    }
  }
}

// The last dialog of each kind that can be read wins.
void ReadDialogues(const Found& found, AdsSettingsValues& values) {
  for (const XmlElement dialog : found.updates) {
    const XmlElement live = dialog.Child("LiveVersion");
    // A dialog without this element is passed over without a note, while an unreadable number is
    // noted.
    if (!live) continue;
    float version = 0;
    if (!ParseNumber(live.Attribute("Value"), version)) {
      values.problems.push_back(fmt::format(
          "UpdateVersionDialogue: LiveVersion \"{}\" is not a number; that dialog is left out",
          Value(live)));
      // An earlier dialog that could be read stays in place.
      continue;
    }
    int32_t skipCount = 0;
    const XmlElement skip = dialog.Child("SkipCount");
    // A bad skip count costs only itself, whereas a bad version costs the dialog, since the
    // version decides whether it is shown.
    if (const std::string text = skip.Text(); !skip || !ParseNumber(text, skipCount)) {
      values.problems.push_back(fmt::format(
          "UpdateVersionDialogue: SkipCount \"{}\" is missing or not a whole number; using 0",
          text));
      skipCount = 0;
    }
    values.update = {skipCount, dialog.Child("Text").Text(), version};
  }
  for (const XmlElement dialog : found.informations) {
    float version = 0;
    if (const std::string text = dialog.Child("InformationVersion").Text();
        !ParseNumber(text, version)) {
      values.problems.push_back(fmt::format(
          "InformationDialogue: InformationVersion \"{}\" is missing or not a number; that "
          "dialog is left out",
          text));
      continue;
    }
    values.information = {dialog.Child("Text").Text(), dialog.Child("Heading").Text(), version};
  }
  // There is no number to check here, so the last one in the document wins even when its texts are
  // empty.
  for (const XmlElement dialog : found.privacies)
    values.privacy = {dialog.Child("Text").Text(), dialog.Child("PrivacyURL").Text()};
}

}  // namespace

// The order matters: ShowAdOnAdFailure takes the entry after the failed one and goes round, so
// Vungle is followed by UnityAd and Admob by Vungle. Chartboost has no place here, and its failure
// leads to Vungle.
std::vector<AdvertisementType> DefaultFailureStack() {
  return {AdvertisementType::Vungle, AdvertisementType::UnityAd, AdvertisementType::AppLovin,
          AdvertisementType::AdColony, AdvertisementType::Admob};
}

bool ReadAdsSettings(const AdsXmlDocument& document, AdsSettingsValues& values,
                     std::string& error) {
  // The events are moved aside so that the reset clears everything else but keeps their strings
  // and lists for reuse. After a false return `values.events` can therefore hold old or half-read
  // events and must not be used.
  std::vector<AdvertisementEvent> reusable = std::move(values.events);
  values = AdsSettingsValues();
  values.events = std::move(reusable);
  if (!document.IsValid()) {
    error = document.Error();
    return false;
  }
  const Found found = FindAll(document.Xml());
  // Events left in `values` by an earlier document are written over.
  values.events.resize(found.events.size());
  // The first refused event ends the read, and the parts read after the events are then left at
  // their defaults.
  for (size_t i = 0; i < found.events.size(); ++i)
    if (!ReadEvent(found.events[i], i, values.events[i], values, error)) return false;

  if (!found.brandNames.empty()) values.brandName = Value(found.brandNames.front());
  if (!found.adShowDelays.empty()) {
    const std::string text = Value(found.adShowDelays.front());
    float seconds = 0;
    if (ParseNumber(text, seconds)) {
      values.adShowDelay = seconds;
    } else if (!Trim(text).empty()) {
      // A blank value counts as not given: the delay stays unset and no problem is noted.
      values.problems.push_back(fmt::format(
          "AdShowDelay \"{}\" is not a number; the ad show delay stays as it was", text));
    }
  }
  if (!found.icons.empty()) ReadIcons(found.icons.front(), values);
  ReadFailureStack(found.failureStacks, values);
  ReadIds(found.ids, values);
  ReadDialogues(found, values);
  return true;
}

bool ReadBrand(const AdsXmlDocument& document, std::string_view brandName,
               ApplicationBrand& brand) {
  if (!document.IsValid() || brandName.empty()) return false;
  XmlElement brands;
  document.Xml().ForEachElement([&brands](XmlElement e) {
    // The walk ends at the first Brands element, so a second one is not looked at.
    if (e.Name() == "Brands") brands = e;
    return !brands;
  });
  for (const XmlElement b : brands.Children("Brand")) {
    // The first brand of that name is taken, compared letter for letter. `brand` is written only
    // after the match, so a false return leaves the caller's brand as it was.
    if (b.Attribute("Name") != brandName) continue;
    brand.BrandName = std::string(brandName);
    brand.MoreAppURL_Android = Value(b.Child("MoreAppURL_Android"));
    brand.MoreAppsURL_iOS = Value(b.Child("MoreAppsURL_iOS"));
    brand.FB_URL = Value(b.Child("FB_URL"));
    brand.Twitter_URL = Value(b.Child("Twitter_URL"));
    brand.GPlus_URL = Value(b.Child("GPlus_URL"));
    brand.AppLovinAppID = Value(b.Child("AppLovinAppID"));
    return true;
  }
  return false;
}

}  // namespace gw
