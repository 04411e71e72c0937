// Writes the prefs store at argv[1] in a tight loop until it is killed: it prints "ready" once
// the store is open, then each round raises "Counter" and rewrites keys that must stay
// consistent with it, flushes, and reports "flushed N" on stdout once the flush has committed.

#include <signal.h>
#include <sys/prctl.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer_child STORE_FILE\n");
    return 2;
  }
  // The test kills us; should the test itself die first, go with it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);

  std::unique_ptr<gw::Prefs> prefs = gw::Prefs::Open(argv[1]);
  int counter = prefs->GetInt("Counter");
  std::printf("ready\n");
  std::fflush(stdout);
  auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < stopAt) {
    ++counter;
    prefs->SetInt("Counter", counter);
    prefs->SetString("Note", "n=" + std::to_string(counter));
    prefs->SetFloat("Half", static_cast<float>(counter % 1000) * 0.5f);
    // Texts of changing size grow and shrink pages, so the log is checkpointed now and then.
    prefs->SetString("Pad" + std::to_string(counter % 8), std::string(counter % 1500, 'x'));
    if (prefs->Flush()) {
      std::printf("flushed %d\n", counter);
      std::fflush(stdout);
    }
  }
  return 0;
}
