// The groundwork program: plays the game, checks scene files, looks into saved progress.

#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AdNetworks.h"
#include "engine/platform/Files.h"
#include "engine/platform/LocalClock.h"
#include "engine/reflect/Registry.h"
#include "frontend/Driver.h"
#include "frontend/FrameStats.h"
#include "frontend/Game.h"
#include "frontend/PrefsCommand.h"
#include "frontend/Script.h"
#include "frontend/StickControls.h"
#include "frontend/Validate.h"
#include "frontend/window/Recorder.h"
#include "frontend/window/Window.h"
#include "game/GameTypes.h"

namespace {

// Ctrl-C, a terminate request or a closed terminal ends play in the window as closing it does
// (a recording is written to its end).
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

const char* kUsage = R"(usage:
  groundwork [--headless] [--script FILE] [--record FILE] [--data-dir DIR] [--assets DIR]
             [--seed N] [--seconds S] [--ads OPTIONS] [--now "YYYY-MM-DD HH:MM:SS"]
      plays the game from the first scene, in a window until it is closed; with --headless
      (or without a display) on the virtual clock (60 frames per second) for S seconds
      (default 5), printing the log. With --script the run follows the script and ends with
      it, in the window or headless. --record writes what the player does in the window as a
      script that replays the run headless (frames of 1/60 s; the seed on its first line).
      --ads sets the sandbox ad networks, e.g. all-ready, none-ready, applovin-failing,
      video-skipped (comma-separated). --now starts the game's local date and time at that
      moment (the daily reward, its countdown and the rating prompt read it), running on
      with the game's clock; without it the machine's clock.
  groundwork validate [FILE...]
      checks scene and template files (all of assets/scenes by default) and the catalog.
  groundwork prefs list | get KEY | set KEY int|float|text VALUE | clear  [--data-dir DIR]
      shows or changes the saved progress (the words after the command are its own, so
      `prefs set TotalCoins int -1` works).
  Tests and examples pass --data-dir with a directory of their own, so that the saved
  progress of the default directory (and its rating prompt) never changes what they see.

script lines (--script FILE, docs/script-language.md):
)";

struct Args {
  bool headless = false;
  std::string script, record, dataDir, assets, ads, now;
  uint64_t seed = 1;
  bool seedGiven = false;
  double seconds = 5.0;
  std::vector<std::string> rest;
};

bool ParseArgs(int argc, char** argv, Args& a, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    if (a.rest.empty() && s == "prefs") {
      // The prefs command's own words are taken as they are: a value may start with '-'.
      a.rest.push_back(s);
      if (i + 1 < argc) {
        a.rest.push_back(argv[++i]);
        for (size_t n = gw::PrefsArgumentCount(a.rest.back()); n > 0 && i + 1 < argc; --n)
          a.rest.push_back(argv[++i]);
      }
      continue;
    }
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = s + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (s == "--headless") {
      a.headless = true;
    } else if (s == "--script") {
      if (!value(a.script)) return false;
    } else if (s == "--record") {
      if (!value(a.record)) return false;
    } else if (s == "--data-dir") {
      if (!value(a.dataDir)) return false;
    } else if (s == "--assets") {
      if (!value(a.assets)) return false;
    } else if (s == "--ads") {
      if (!value(a.ads)) return false;
    } else if (s == "--now") {
      if (!value(a.now)) return false;
      if (!gw::LocalClock::Parse(a.now)) {
        error = "--now takes a local date and time \"YYYY-MM-DD HH:MM:SS\", not \"" + a.now + "\"";
        return false;
      }
    } else if (s == "--seed") {
      if (!value(v)) return false;
      try {
        a.seed = std::stoull(v);
        a.seedGiven = true;
      } catch (...) {
        error = "--seed takes a whole number";
        return false;
      }
    } else if (s == "--seconds") {
      if (!value(v)) return false;
      // As a script's `wait`: from 0 to an hour.
      float f = 0;
      if (!gw::detail::ParseFloat(v, f) || !(f >= 0 && f <= gw::MaxScriptSeconds)) {
        error =
            fmt::format("--seconds takes a number of seconds from 0 to {:g}", gw::MaxScriptSeconds);
        return false;
      }
      a.seconds = f;
    } else if (s == "--help" || s == "-h") {
      error = "";
      return false;
    } else if (!s.empty() && s[0] == '-') {
      error = "unknown option " + s;
      return false;
    } else {
      a.rest.push_back(s);
    }
  }
  return true;
}

gw::GameOptions OptionsFrom(const Args& a) {
  gw::GameOptions o;
  o.seed = a.seed;
  if (!a.dataDir.empty()) o.dataDir = a.dataDir;
  if (!a.assets.empty()) o.assetsDir = a.assets;
  o.startTime = a.now;
  return o;
}

// Plays the game: in the window unless `headless` (or when no window can be opened), else on
// the virtual clock; with a script the run follows it and ends with it.
int Play(Args a) {
  if (!a.record.empty() && (a.headless || !a.script.empty())) {
    std::cerr
        << "groundwork: --record records play in the window; it takes no --headless or --script\n";
    return 2;
  }
  std::vector<gw::ScriptLine> lines;
  if (!a.script.empty()) {
    std::string text, why;
    if (!gw::ReadScriptFile(a.script, text, why)) {
      std::cerr << why << "\n";
      return 2;
    }
    std::vector<gw::ScriptError> errors;
    if (!gw::ParseScript(text, a.script, lines, errors)) {
      for (auto& e : errors) std::cerr << e.ToString() << "\n";
      return 2;
    }
    // A recorded script replays with the seed it was recorded with.
    if (!a.seedGiven)
      if (auto seed = gw::RecordedSeed(text)) a.seed = *seed;
  }
  std::unique_ptr<gw::Recorder> recorder;  // outlives the run it is a system of
  if (!a.record.empty()) {
    // Before anything starts: a recording that cannot be written is known now, not at the end.
    recorder = std::make_unique<gw::Recorder>(a.seed, OptionsFrom(a).frameSeconds);
    std::string why;
    if (!recorder->Open(a.record, why)) {
      std::cerr << "groundwork: " << why << "\n";
      return 2;
    }
  }
  gw::Game game(OptionsFrom(a));
  game.GetRun().GetLog().AddSink(std::make_shared<gw::StreamSink>(true));
  if (!a.ads.empty()) game.GetRun().Get<gw::AdNetworks>().SetFrontEndOptions(a.ads);
  gw::Window window;
  bool windowed = false;
  if (!a.headless) {
    std::string why;
    windowed = window.Open(game.GetRun(), gw::WindowOptions{}, why);
    if (!windowed) std::cerr << "groundwork: no window (" << why << "); playing headless\n";
  }
  if (!a.record.empty() && !windowed) {
    std::cerr << "groundwork: --record needs a window\n";
    recorder.reset();
    std::error_code ec;
    std::filesystem::remove(a.record, ec);  // nothing was recorded
    return 2;
  }
  // Plain play in the window runs in real time; a script keeps its frames of 1/60 s, so it
  // plays the same in the window as headless, and so does a recorded session, at the wall
  // clock's pace.
  if (!a.record.empty()) {
    const double frame = game.Options().frameSeconds;
    auto paced = std::make_unique<gw::PacedClock>(frame);
    // Its waits for the wall clock are not what the frames cost.
    paced->OnWait([&](auto wait) { game.GetRun().Get<gw::FrameStats>().Waited(wait); });
    game.GetRun().SetClock(std::move(paced));
    game.GetRun().AddSystem(*recorder);
    recorder->OnWriteError([&](const std::string& what) { window.ShowNotice(what); });
    window.OnControlClick([&](gw::GameObject& target) { recorder->Clicked(target); });
    recorder->SkipKeys(
        [&](gw::Key key) { return game.GetRun().Get<gw::StickControls>().WorksJoystick(key); });
  } else if (windowed && a.script.empty()) {
    game.GetRun().SetClock(std::make_unique<gw::RealClock>());
  }
  // Before the start, so that `expect log` sees what the start logs.
  gw::Driver driver(game, std::cout);
  if (!game.Start()) return 1;
  if (a.script.empty()) {
    if (windowed) {
      // Until the window is closed or the game quits.
      std::signal(SIGINT, RequestStop);
      std::signal(SIGTERM, RequestStop);
      std::signal(SIGHUP, RequestStop);  // the terminal closed
      while (!game.GetRun().QuitRequested() && !stopRequested) game.GetRun().Frame();
      if (recorder) {
        game.GetRun().RemoveSystem(*recorder);
        std::string why;
        if (!recorder->Finish(why)) {
          std::cerr << "groundwork: " << why << "\n";
          return 1;
        }
        std::cout << "groundwork: recorded the session in " << a.record << "\n";
        std::error_code ec;
        if (std::filesystem::file_size(a.record, ec) > gw::MaxScriptBytes)
          std::cerr << "groundwork: the recording is longer than a script may be ("
                    << gw::MaxScriptBytes / 1024 << " KiB); the runner replays it only in parts\n";
      }
    } else {
      game.GetRun().PlayFor(a.seconds);
    }
    return 0;
  }
  std::string error;
  if (!driver.RunScript(lines, error)) {
    std::cout.flush();
    std::cerr << "script failed: " << error << "\n";
    return 1;
  }
  std::cout << "[script] done\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Done before the arguments are looked at, so the types are registered whichever command
  // follows.
  gw::RegisterAllTypes();
  Args a;
  std::string error;
  if (!ParseArgs(argc, argv, a, error)) {
    if (!error.empty()) std::cerr << "groundwork: " << error << "\n";
    std::cerr << kUsage << gw::ScriptUsage();
    // `-h` leaves the error empty and exits with 0; an unknown option exits with 2 after the same
    // usage text.
    return error.empty() ? 0 : 2;
  }
  // Options never enter rest, so the command is found at its front even in `--assets DIR
  // validate`.
  if (!a.rest.empty() && a.rest[0] == "validate") {
    std::vector<std::filesystem::path> files(a.rest.begin() + 1, a.rest.end());
    gw::GameOptions o = OptionsFrom(a);
    std::filesystem::path assets =
        o.assetsDir.empty() ? gw::Files::FindApplicationDataPath() : o.assetsDir;
    // Folded to 0 or 1, because many systems keep only the low eight bits of an exit code: a
    // result of 256 would read as success.
    return gw::ValidateScenes(assets, files, std::cout) == 0 ? 0 : 1;
  }
  // Works on the database file directly and builds no game, so no scene is started for it.
  if (!a.rest.empty() && a.rest[0] == "prefs") {
    std::vector<std::string> args(a.rest.begin() + 1, a.rest.end());
    std::filesystem::path dir = a.dataDir.empty() ? gw::Files::DefaultPersistentDataPath()
                                                  : std::filesystem::path(a.dataDir);
    return gw::PrefsCommand(args, dir / "prefs.sqlite3", std::cout, std::cerr);
  }
  // A word left over here is no known command; it stops the program, so a mistyped `validate` does
  // not start the game.
  if (!a.rest.empty()) {
    std::cerr << "groundwork: unknown command " << a.rest[0] << "\n" << kUsage;
    return 2;
  }
  return Play(a);
}
