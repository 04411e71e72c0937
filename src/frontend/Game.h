#pragma once
// One game session: a run with the game's services set up, from the first scene on.
// Both front-ends (the headless runner and the window) and the end-to-end tests use it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Run.h"

namespace gw {

class SceneManager;
class Prefs;

struct GameOptions {
  std::filesystem::path assetsDir;  // empty: found next to the program or in the source tree
  std::filesystem::path dataDir;    // empty: the player's data directory
  uint64_t seed = 1;
  double frameSeconds = 1.0 / 60.0;  // the virtual clock's frame; the window may swap in a real one
  // The local date and time the game starts at ("YYYY-MM-DD HH:MM:SS"), running on with the
  // run's clock; empty: the machine's clock.
  std::string startTime;
};

class Game {
 public:
  explicit Game(GameOptions options);
  ~Game();

  // Reads the catalog and opens the first scene; false (logged) when that is impossible.
  bool Start();
  Run& GetRun() { return *run_; }
  SceneManager& Scenes();
  Prefs& Store();
  const GameOptions& Options() const { return options_; }

 private:
  GameOptions options_;
  std::unique_ptr<Run> run_;
};

}  // namespace gw
