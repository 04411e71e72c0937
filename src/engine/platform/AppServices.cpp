/*
 * Keeps the device state the game asks for and passes requests on to hooks when they are
 * installed. An address must pass IsOpenableUrl before it is recorded and handed to the opener.
 * Quit runs its listeners before it asks the run to end, and quality levels are clamped to the
 * current list of names.
 */
#include "engine/platform/AppServices.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Run.h"

namespace gw {

namespace {

constexpr size_t kMaxUrlBytes = 2048;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

AppServices::AppServices(Run& run)
    : run_(run),
      qualityNames_{"Simple", "Fast", "Good", "Beautiful", "Splendid", "Fantastic"},
      qualityLevel_(3) {}

bool AppServices::IsOpenableUrl(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlBytes) return false;
  for (char ch : url) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up pass, so UTF-8 letters are allowed; the cast keeps them from comparing as
    // negative numbers.
    if (c <= 0x20 || c == 0x7F) return false;
  }
  std::string_view rest;
  bool web = false;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
    web = true;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
    web = true;
  } else if (StartsWithNoCase(url, "market://")) {
    rest = url.substr(9);
  } else {
    return false;
  }
  if (rest.empty()) return false;
  // A web address names a host before any path, query or fragment.
  return !web || std::string_view("/?#@:").find(rest.front()) == std::string_view::npos;
}

bool AppServices::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("Refused to open an address that is not an http, https or store link");
    return false;
  }
  std::string address(url);
  Log::Info("Open URL: {}", address);
  openedUrls_.push_back(address);
  if (urlOpener_) urlOpener_(address);
  return true;
}

void AppServices::Quit() {
  if (quitting_) return;
  // Set before the listeners run, so one that calls Quit again returns at once instead of
  // recursing.
  quitting_ = true;
  Log::Info("Quit");
  for (auto& listener : quitListeners_) listener();
  run_.RequestQuit();
}

void AppServices::Vibrate() {
  ++vibrations_;
  Log::Info("Vibrate");
  if (vibrator_) vibrator_();
}

void AppServices::SetQualityLevelNames(std::vector<std::string> names) {
  qualityNames_ = std::move(names);
  // With levels 0 to 5 cut to two names, level 3 becomes 1. An empty list would give an upper
  // bound of -1; the max lifts it to 0.
  qualityLevel_ =
      std::clamp(qualityLevel_, 0, std::max(0, static_cast<int>(qualityNames_.size()) - 1));
}

void AppServices::SetQualityLevel(int index, bool applyExpensiveChanges) {
  qualityLevel_ = std::clamp(index, 0, std::max(0, static_cast<int>(qualityNames_.size()) - 1));
  if (qualityListener_) qualityListener_(qualityLevel_, applyExpensiveChanges);
}

void AppServices::SetVSyncCount(int count) { vSyncCount_ = std::clamp(count, 0, 4); }

}  // namespace gw
