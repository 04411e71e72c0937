#include "game/ads/AdsDocumentReader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "game/ads/AdsXmlDocumentImpl.h"
#include "game/ads/AdvertisementHandler.h"

namespace gw {

namespace {

using pugi::xml_node;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Whether the name `name` is exactly `wanted`. Names are compared inline, the length known at
// compile time: this runs for every element of the document. The terminator of a shorter
// `name` differs from `wanted`, so nothing past it is read.
template <size_t N>
bool NameIs(const char* name, const char (&wanted)[N]) {
#pragma GCC unroll 32
  for (size_t i = 0; i + 1 < N; ++i)
    if (name[i] != wanted[i]) return false;
  return name[N - 1] == '\0';
}

// A whole number as the document writes it: optional sign, digits, spaces around.
bool ParseInt32(std::string_view text, int32_t& out) {
  std::string_view s = Trim(text);
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// The common case of the above, read without measuring the text first: plain digits, nothing
// around them. False for anything else, which then goes through ParseInt32.
bool ParsePlainDigits(const char* s, int32_t& out) {
  int64_t value = 0;
  const char* start = s;
  for (; *s >= '0' && *s <= '9'; ++s) {
    value = value * 10 + (*s - '0');
    if (value > std::numeric_limits<int32_t>::max()) return false;
  }
  if (s == start || *s != '\0') return false;
  out = static_cast<int32_t>(value);
  return true;
}

// A decimal number ("60", "1.5", "-2e1"); infinities and NaN are refused.
bool ParseDecimal(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// The text an element carries itself: the document is read with its first text node kept in
// the element (see AdsXmlDocument), text and CDATA nodes carry theirs, others none.
const char* OwnText(xml_node n) {
  const pugi::xml_node_type type = n.type();
  return type == pugi::node_element || type == pugi::node_pcdata || type == pugi::node_cdata
             ? n.value()
             : "";
}

// The concatenated text below `node`, in document order. Most elements hold a single text:
// that one is returned as it is, without a copy into `scratch`.
std::string_view TextOf(xml_node node, std::string& scratch) {
  const char* own = node.value();
  xml_node first = node.first_child();
  if (!first) return own;
  scratch = own;
  for (xml_node n = first; n;) {
    scratch += OwnText(n);
    if (xml_node c = n.first_child()) {
      n = c;
      continue;
    }
    while (n != node && !n.next_sibling()) n = n.parent();
    if (n == node) break;
    n = n.next_sibling();
  }
  return scratch;
}

std::string InnerText(xml_node node) {
  std::string scratch;
  return std::string(TextOf(node, scratch));
}

// A whole number from an element's text (see TextOf).
bool ParseElementInt32(xml_node n, std::string& scratch, int32_t& out, std::string_view& text) {
  const char* own = n.value();
  if (!n.first_child() && ParsePlainDigits(own, out)) return true;
  text = TextOf(n, scratch);
  return ParseInt32(text, out);
}

std::string ValueOf(xml_node node) { return node.attribute("Value").value(); }

// The "Name" attribute's value, "" without one. Looked for inline: every event and entry has one,
// usually as its first attribute.
const char* NameAttribute(xml_node node) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    if (NameIs(a.name(), "Name")) return a.value();
  return "";
}

// The elements the document is read from, gathered in one walk over the whole tree.
struct Gathered {
  xml_node applicationBrandName;
  xml_node adShowDelay;
  xml_node advertisementIcons;
  std::vector<xml_node> failureStacks;
  std::vector<xml_node> advertisementIds;
  std::vector<xml_node> updateDialogues;
  std::vector<xml_node> informationDialogues;
  std::vector<xml_node> privacyDialogues;
};

// The rest of `name` after `prefix`, or null when it does not start with it.
template <size_t N>
const char* AfterPrefix(const char* name, const char (&prefix)[N]) {
  for (size_t i = 0; i + 1 < N; ++i)
    if (name[i] != prefix[i]) return nullptr;
  return name + N - 1;
}

// Files `n` under its name; true when it is an "Advertisement", which the caller reads.
bool Classify(xml_node n, const char* name, Gathered& g) {
  // Dispatch on the first letters; most elements (entries, weights) drop out at once.
  switch (name[0]) {
    case 'A':
      if (name[1] == 'p') {
        if (!g.applicationBrandName && NameIs(name, "ApplicationBrandName"))
          g.applicationBrandName = n;
      } else if (name[1] == 'd' && name[2] == 'S') {
        if (!g.adShowDelay && NameIs(name, "AdShowDelay")) g.adShowDelay = n;
      } else if (const char* rest = AfterPrefix(name, "Advertisement")) {
        if (*rest == '\0') {
          return true;
        } else if (NameIs(rest, "IDs")) {
          g.advertisementIds.push_back(n);
        } else if (!g.advertisementIcons && NameIs(rest, "Icons")) {
          g.advertisementIcons = n;
        }
      }
      break;
    case 'F':
      if (NameIs(name, "FailureStack")) g.failureStacks.push_back(n);
      break;
    case 'U':
      if (NameIs(name, "UpdateVersionDialogue")) g.updateDialogues.push_back(n);
      break;
    case 'I':
      if (NameIs(name, "InformationDialogue")) g.informationDialogues.push_back(n);
      break;
    case 'P':
      if (name[1] == 'r' && NameIs(name, "PrivacyDialogue")) g.privacyDialogues.push_back(n);
      break;
    default:
      break;
  }
  return false;
}

// Visits every element of the document in document order. The library's own walk is used: it
// does not recurse (outside documents may nest as deep as their size allows) and costs one
// call per node.
template <class F>
void ForEachElement(const pugi::xml_document& doc, F&& visit) {
  struct Walker final : pugi::xml_tree_walker {
    explicit Walker(F& f) : f(f) {}
    bool for_each(xml_node& n) override {
      if (n.type() == pugi::node_element) return f(n);
      return true;
    }
    F& f;
  } walker(visit);
  const_cast<pugi::xml_document&>(doc).traverse(walker);
}

std::string Describe(xml_node advertisement, size_t index) {
  return fmt::format("Advertisement \"{}\" (event {}, at byte {})",
                     advertisement.attribute("Name").value(), index + 1,
                     advertisement.offset_debug());
}

// The one walk over the document: files the elements read afterwards and reads every event on
// the way, since an event's entries and weights are met right after it, in document order.
// Events may nest (an element found anywhere may be inside another event): the open ones are
// kept on a stack.
class DocumentWalker final : public pugi::xml_tree_walker {
 public:
  DocumentWalker(Gathered& gathered, AdsSettingsValues& values, std::string& error)
      : gathered_(gathered), values_(values), error_(error) {}

  bool for_each(xml_node& n) override {
    if (n.type() != pugi::node_element) return true;
    const int d = depth();
    while (!open_.empty() && d <= open_.back().depth) {
      if (!Close(open_.back())) return false;
      open_.pop_back();
    }
    const char* name = n.name();
    if (!open_.empty()) {
      OpenEvent& e = open_.back();
      if (d == e.depth + 1) {
        if (e.inEntry && !CloseEntry(e)) return false;
        e.inEntry = false;
        if (NameIs(name, "AdvertisementType")) return OpenEntry(e, n);
        if (!e.skip && NameIs(name, "SkipCount")) {
          e.skip = n;
          return true;
        }
      } else if (d == e.depth + 2 && e.inEntry && !e.entryHasPercentage &&
                 NameIs(name, "Percentage")) {
        return ReadPercentage(e, n);
      }
    }
    if (Classify(n, name, gathered_)) OpenNewEvent(n, d);
    return true;
  }

  // Closes the events still open at the end of the document.
  bool Finish() {
    for (; !open_.empty(); open_.pop_back())
      if (!Close(open_.back())) return false;
    values_.events.resize(used_);
    return true;
  }

 private:
  struct OpenEvent {
    size_t index;
    xml_node node;
    int depth;
    xml_node skip;         // the first "SkipCount"
    bool inEntry = false;  // the last child met is an "AdvertisementType"
    bool entryHasPercentage = false;
    size_t entries = 0;  // entries of this event so far
    int64_t total = 0;
  };

  AdvertisementEvent& Event(const OpenEvent& e) { return values_.events[e.index]; }
  AdvertisementInfo& LastEntry(const OpenEvent& e) {
    return Event(e).Advertisements[e.entries - 1];
  }

  void OpenNewEvent(xml_node n, int d) {
    // Events left in `values` by an earlier document are written over: their strings and
    // lists keep their storage.
    std::vector<AdvertisementEvent>& events = values_.events;
    if (used_ == events.size()) events.emplace_back().Advertisements.reserve(4);
    AdvertisementEvent& event = events[used_];
    event.RawName = NameAttribute(n);
    event.DefinedName = AdvertisementHandler::GetAdEventType(event.RawName);
    event.MaximumPercentage = 0;
    event.SkipCount = 0;
    open_.push_back({used_++, n, d, xml_node()});
  }

  bool OpenEntry(OpenEvent& e, xml_node n) {
    // Like events, entries left by an earlier document are written over.
    std::vector<AdvertisementInfo>& entries = Event(e).Advertisements;
    if (e.entries == entries.size()) entries.emplace_back();
    AdvertisementInfo& info = entries[e.entries++];
    info.RawType = NameAttribute(n);
    info.Percentage = 0;
    info.Type = AdvertisementHandler::GetAdType(info.RawType);
    e.inEntry = true;
    e.entryHasPercentage = false;
    return true;
  }

  bool ReadPercentage(OpenEvent& e, xml_node n) {
    AdvertisementInfo& info = LastEntry(e);
    std::string_view text;
    if (!ParseElementInt32(n, scratch_, info.Percentage, text)) {
      error_ = fmt::format(
          "{}: Percentage \"{}\" of AdvertisementType \"{}\" is not a whole "
          "number from 0 up",
          Describe(e.node, e.index), text, info.RawType);
      return false;
    }
    if (info.Percentage < 0) {  // one bad weight does not cost the rest of the document
      values_.problems.push_back(
          fmt::format("{}: Percentage \"{}\" of AdvertisementType \"{}\" is negative; using 0",
                      Describe(e.node, e.index), text, info.RawType));
      info.Percentage = 0;
    }
    e.total += info.Percentage;
    if (e.total > std::numeric_limits<int32_t>::max()) {
      error_ = fmt::format("{}: the weights add up to more than {}", Describe(e.node, e.index),
                           std::numeric_limits<int32_t>::max());
      return false;
    }
    e.entryHasPercentage = true;
    return true;
  }

  bool CloseEntry(OpenEvent& e) {
    if (e.entryHasPercentage) return true;
    error_ = fmt::format("{}: AdvertisementType \"{}\" has no Percentage",
                         Describe(e.node, e.index), LastEntry(e).RawType);
    return false;
  }

  bool Close(OpenEvent& e) {
    if (e.inEntry && !CloseEntry(e)) return false;
    AdvertisementEvent& event = Event(e);
    event.Advertisements.resize(e.entries);
    if (e.entries == 0) {
      error_ = fmt::format("{} has no AdvertisementType", Describe(e.node, e.index));
      return false;
    }
    if (!e.skip) {
      values_.problems.push_back(
          fmt::format("{} has no SkipCount; using 0", Describe(e.node, e.index)));
    } else if (std::string_view text; !ParseElementInt32(e.skip, scratch_, event.SkipCount, text)) {
      event.SkipCount = 0;
      values_.problems.push_back(fmt::format("{}: SkipCount \"{}\" is not a whole number; using 0",
                                             Describe(e.node, e.index), text));
    }
    return true;
  }

  Gathered& gathered_;
  AdsSettingsValues& values_;
  std::string& error_;
  std::vector<OpenEvent> open_;
  size_t used_ = 0;  // events of this document so far
  std::string scratch_;
};

void ReadIcons(xml_node icons, AdsSettingsValues& values) {
  if (xml_node delay = icons.child("DelayPerAd")) {
    float seconds = 0;
    const std::string text = ValueOf(delay);
    if (ParseDecimal(text, seconds)) {
      values.delayPerIcon = seconds;
    } else {
      values.problems.push_back(
          fmt::format("DelayPerAd \"{}\" is not a number; the icon delay stays as it was", text));
    }
  }
  for (xml_node icon : icons.child("Icons").children()) {
    if (icon.type() != pugi::node_element) continue;
    values.icons.push_back({ValueOf(icon.child("Icon")), ValueOf(icon.child("PlayStoreURL"))});
  }
}

void ReadFailureStack(const std::vector<xml_node>& stacks, AdsSettingsValues& values) {
  size_t count = 0;
  for (xml_node stack : stacks) {
    // A leading text is kept in the element itself; it is a child all the same.
    if (*stack.value()) ++count;
    for (xml_node child = stack.first_child(); child; child = child.next_sibling()) ++count;
  }
  if (count == 0) {
    values.failureStack = DefaultFailureStack();
    return;
  }
  values.failureStack.assign(count, AdvertisementType::NONE);
  size_t next = 0;
  for (xml_node stack : stacks)
    for (xml_node entry : stack.children("AdvertisementType"))
      values.failureStack[next++] =
          AdvertisementHandler::GetAdType(entry.attribute("Name").value());
}

void ReadIds(const std::vector<xml_node>& sections, AdsSettingsValues& values) {
  for (xml_node ids : sections) {
    for (xml_node section : ids.children("AdvertisementID")) {
      AdsSettingsValues::IdSection& out = values.idSections.emplace_back();
      out.network = section.attribute("Name").value();
      for (xml_node id : section.children("AdvertisementIDName"))
        out.ids.emplace_back(id.attribute("Name").value(), InnerText(id.child("Value")));
    }
  }
}

// A whole number for a dialog, 0 with a note when it is missing or malformed.
int DialogSkipCount(xml_node dialog, AdsSettingsValues& values) {
  int32_t count = 0;
  xml_node skip = dialog.child("SkipCount");
  const std::string text = InnerText(skip);
  if (!skip || !ParseInt32(text, count)) {
    values.problems.push_back(fmt::format(
        "UpdateVersionDialogue: SkipCount \"{}\" is missing or not a whole number; using 0", text));
    count = 0;
  }
  return count;
}

void ReadDialogues(const Gathered& g, AdsSettingsValues& values) {
  for (xml_node dialog : g.updateDialogues) {
    xml_node live = dialog.child("LiveVersion");
    if (!live) continue;
    float version = 0;
    const std::string text = ValueOf(live);
    if (!ParseDecimal(text, version)) {
      values.problems.push_back(fmt::format(
          "UpdateVersionDialogue: LiveVersion \"{}\" is not a number; that dialog is left out",
          text));
      continue;
    }
    values.update = {DialogSkipCount(dialog, values), InnerText(dialog.child("Text")), version};
  }
  for (xml_node dialog : g.informationDialogues) {
    float version = 0;
    const std::string text = InnerText(dialog.child("InformationVersion"));
    if (!ParseDecimal(text, version)) {
      values.problems.push_back(fmt::format(
          "InformationDialogue: InformationVersion \"{}\" is missing or not a number; that "
          "dialog is left out",
          text));
      continue;
    }
    values.information = {InnerText(dialog.child("Text")), InnerText(dialog.child("Heading")),
                          version};
  }
  for (xml_node dialog : g.privacyDialogues)
    values.privacy = {InnerText(dialog.child("Text")), InnerText(dialog.child("PrivacyURL"))};
}

}  // namespace

std::vector<AdvertisementType> DefaultFailureStack() {
  return {AdvertisementType::Vungle, AdvertisementType::UnityAd, AdvertisementType::AppLovin,
          AdvertisementType::AdColony, AdvertisementType::Admob};
}

bool ReadAdsSettings(const AdsXmlDocument& document, AdsSettingsValues& values,
                     std::string& error) {
  std::vector<AdvertisementEvent> reusable = std::move(values.events);
  values = AdsSettingsValues();
  values.events = std::move(reusable);
  if (!document.IsValid()) {
    error = document.Error();
    return false;
  }
  Gathered g;
  DocumentWalker walker(g, values, error);
  if (!const_cast<pugi::xml_document&>(document.Get().doc).traverse(walker) || !walker.Finish())
    return false;

  values.brandName = ValueOf(g.applicationBrandName);
  if (g.adShowDelay) {
    const std::string text = ValueOf(g.adShowDelay);
    float seconds = 0;
    if (ParseDecimal(text, seconds)) {
      values.adShowDelay = seconds;
    } else if (!Trim(text).empty()) {
      values.problems.push_back(fmt::format(
          "AdShowDelay \"{}\" is not a number; the ad show delay stays as it was", text));
    }
  }
  if (g.advertisementIcons) ReadIcons(g.advertisementIcons, values);
  ReadFailureStack(g.failureStacks, values);
  ReadIds(g.advertisementIds, values);
  ReadDialogues(g, values);
  return true;
}

bool ReadBrand(const AdsXmlDocument& document, std::string_view brandName,
               ApplicationBrand& brand) {
  if (!document.IsValid() || brandName.empty()) return false;
  xml_node brands;
  ForEachElement(document.Get().doc, [&brands](xml_node n) {
    if (std::strcmp(n.name(), "Brands") == 0) brands = n;
    return !brands;
  });
  for (xml_node b : brands.children("Brand")) {
    if (brandName != b.attribute("Name").value()) continue;
    brand.BrandName = std::string(brandName);
    brand.MoreAppURL_Android = ValueOf(b.child("MoreAppURL_Android"));
    brand.MoreAppsURL_iOS = ValueOf(b.child("MoreAppsURL_iOS"));
    brand.FB_URL = ValueOf(b.child("FB_URL"));
    brand.Twitter_URL = ValueOf(b.child("Twitter_URL"));
    brand.GPlus_URL = ValueOf(b.child("GPlus_URL"));
    brand.AppLovinAppID = ValueOf(b.child("AppLovinAppID"));
    return true;
  }
  return false;
}

}  // namespace gw
