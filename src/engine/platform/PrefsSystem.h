#pragma once
// The saved-progress store as a run service: ticks it every frame and flushes it at
// scene changes and when the run ends.

#include <filesystem>
#include <memory>

#include "engine/core/Run.h"
#include "engine/platform/Prefs.h"

namespace gw {

class PrefsSystem final : public System {
 public:
  PrefsSystem();
  ~PrefsSystem() override;

  // Opens the store file (created when absent); until then the store lives in memory.
  void OpenFile(const std::filesystem::path& file);
  Prefs& Store() { return *store_; }

  void EndFrame(Run& run) override;
  void SceneChanging(Run& run) override;

 private:
  std::unique_ptr<Prefs> store_;
};

}  // namespace gw
