#include "engine/platform/PrefsSystem.h"

namespace gw {

PrefsSystem::PrefsSystem() : store_(std::make_unique<Prefs>()) {}

PrefsSystem::~PrefsSystem() {
  if (store_) store_->Flush();
}

void PrefsSystem::OpenFile(const std::filesystem::path& file) {
  auto opened = Prefs::Open(file);
  // Values set before the file was opened are not lost: they win over the file's.
  for (const Prefs::Entry& e : store_->Entries()) {
    switch (e.kind) {
      case Prefs::Kind::Int:
        opened->SetInt(e.key, e.i);
        break;
      case Prefs::Kind::Float:
        opened->SetFloat(e.key, e.f);
        break;
      case Prefs::Kind::String:
        opened->SetString(e.key, e.s);
        break;
    }
  }
  store_ = std::move(opened);
}

void PrefsSystem::EndFrame(Run& run) { store_->Tick(run.GetTime().unscaledTime); }

void PrefsSystem::SceneChanging(Run&) { store_->Flush(); }

}  // namespace gw
