#pragma once
// What the game asks of the device: open an outside page, quit, vibrate, keep the
// screen awake, graphics quality, frame rate and vertical sync.
//
// Headless runs keep this as state and log what a device would do ("Open URL: ...",
// "Vibrate"); the window installs hooks that carry it out. Game code reaches its run's
// services: GetRun().Get<AppServices>().OpenURL(url).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

class Run;

class AppServices {
 public:
  // `run` is the run that Quit ends (made by run.Get<AppServices>()).
  explicit AppServices(Run& run);

  // Opens an outside address. Only http://, https:// (with a host) and store links
  // (market://) are accepted, without spaces or control characters; anything else is
  // refused and logged. Addresses go to the platform's opener as one argument, never
  // through a shell. True when accepted.
  bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  // Every accepted address of the run, in order.
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  // The window's opener (headless: none; the address is only logged).
  void SetUrlOpener(std::function<void(const std::string&)> opener) {
    urlOpener_ = std::move(opener);
  }

  // Ends the run cleanly at the end of this frame; listeners (the store's flush) run first.
  void Quit();
  void AddQuitListener(std::function<void()> listener) {
    quitListeners_.push_back(std::move(listener));
  }
  bool QuitRequested() const { return quitting_; }

  // The handset's short vibration.
  void Vibrate();
  int VibrationCount() const { return vibrations_; }
  void SetVibrator(std::function<void()> vibrator) { vibrator_ = std::move(vibrator); }

  // Keeps the screen from dimming while the game runs.
  void SetScreenNeverSleeps(bool neverSleeps) { neverSleeps_ = neverSleeps; }
  bool ScreenNeverSleeps() const { return neverSleeps_; }

  // Graphics quality: a named list of levels and the current one.
  const std::vector<std::string>& QualityLevelNames() const { return qualityNames_; }
  void SetQualityLevelNames(std::vector<std::string> names);
  int GetQualityLevel() const { return qualityLevel_; }
  // Makes level `index` (kept within the list) current; the window applies it at once
  // (with expensive changes such as anti-aliasing when asked).
  void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  void SetQualityListener(std::function<void(int level, bool applyExpensiveChanges)> listener) {
    qualityListener_ = std::move(listener);
  }

  // Frames per second the window aims at; -1 for the platform's default.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps <= 0 ? -1 : fps; }
  // Vertical blanks per frame: 0 (no sync), 1 (every refresh) ... 4.
  int VSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count);

 private:
  Run& run_;
  std::vector<std::string> openedUrls_;
  std::function<void(const std::string&)> urlOpener_;
  std::vector<std::function<void()>> quitListeners_;
  bool quitting_ = false;
  int vibrations_ = 0;
  std::function<void()> vibrator_;
  bool neverSleeps_ = false;
  std::vector<std::string> qualityNames_;
  int qualityLevel_ = 0;
  std::function<void(int, bool)> qualityListener_;
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
};

}  // namespace gw
