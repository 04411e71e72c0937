#pragma once
// The analytics kit: named events of the game, appended as lines to "analytics.log" in the
// persistent data directory and written to the log. An event that cannot be written is
// dropped without a word: analytics never disturbs the game.

#include <string>
#include <string_view>

namespace gw {

class Run;

class Analytics {
 public:
  // Writes into `run`'s persistent data directory (made by run.Get<Analytics>()).
  explicit Analytics(Run& run) : run_(run) {}

  // Starts the kit with its key (kept in memory only, never written out).
  void Initialize(std::string apiKey) { apiKey_ = std::move(apiKey); }
  bool Initialized() const { return !apiKey_.empty(); }

  // Records one event; control characters in `name` become spaces (one line per event).
  void LogEvent(std::string_view name);
  // Events recorded this run.
  int EventCount() const { return events_; }

 private:
  Run& run_;
  std::string apiKey_;
  int events_ = 0;
};

}  // namespace gw
