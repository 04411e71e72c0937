/*
 * Keeps the graphics quality level in step between the saved progress, the engine and the settings
 * panel. EnsureNamed loads the level names once per run, and the other paths call it before they
 * rely on those names. ApplySaved and the drop-down read the saved level through one helper, which
 * fits it to the list. A change in the drop-down is stored first and then applied, and
 * QualityLevelText notices it by comparing levels after the updates.
 */
#include "game/profile/QualitySettingsDropDown.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Files.h"
#include "engine/scene/SettingsFile.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"

namespace gw {

namespace {
constexpr int DefaultQualityLevel = 1;

struct QualityLevelsLoaded {
  bool done = false;
};
}  // namespace

void QualityLevels::EnsureNamed() { EnsureNamed(Run::Current()); }

// The flag belongs to the Run, so a new run loads the names again. It is set before loading, so a
// malformed file is reported once and not on every call.
void QualityLevels::EnsureNamed(Run& run) {
  auto& loaded = run.Get<QualityLevelsLoaded>();
  if (loaded.done) return;
  loaded.done = true;
  QualityLevels levels;
  std::vector<SceneError> errors;
  auto file = run.Get<Files>().ApplicationDataPath() / "settings" / "QualitySettings.yaml";
  if (LoadSettings(file, levels, errors) == SettingsResult::Invalid) {
    Log::Error("QualitySettings are malformed ({}); using the defaults", errors.front().ToString());
    // A failed load may have filled part of the struct, so it is replaced by a fresh one with the
    // built-in names.
    levels = QualityLevels();
  }
  run.Get<AppServices>().SetQualityLevelNames(levels.Names);
}

namespace {
// The saved level among `levels` (stored as the default when never saved): one stored as
// another kind reads as the default, one outside the list as the nearest level in it.
int SavedQualityLevel(Prefs& store, int levels) {
  if (!store.HasKey(keys::QualityLevel)) store.SetInt(keys::QualityLevel, DefaultQualityLevel);
  // With no levels listed there is no upper bound to apply, so only a negative value is raised, to
  // 0.
  return levels > 0 ? SavedIndex(store, keys::QualityLevel, levels, DefaultQualityLevel)
                    : std::max(store.GetInt(keys::QualityLevel, DefaultQualityLevel), 0);
}
}  // namespace

void QualityLevels::ApplySaved(Run& run) {
  // The names must come first, since their count limits the saved level.
  EnsureNamed(run);
  AppServices& app = run.Get<AppServices>();
  const int levels = static_cast<int>(app.QualityLevelNames().size());
  app.SetQualityLevel(SavedQualityLevel(SavedProgress(run), levels), true);
}

void QualityLevelText::OnEnable() { Refresh(); }

void QualityLevelText::LateUpdate() {
  if (GetRun().Get<AppServices>().GetQualityLevel() != shown_) Refresh();
}

void QualityLevelText::Refresh() {
  Text* text = GetComponent<Text>();
  if (!text) return;
  QualityLevels::EnsureNamed();
  const AppServices& app = GetRun().Get<AppServices>();
  shown_ = app.GetQualityLevel();
  const auto& names = app.QualityLevelNames();
  // With six names, level 3 gives "Now: Beautiful", while level 7 falls back to "Now: level 7".
  const bool named = shown_ >= 0 && shown_ < static_cast<int>(names.size());
  text->text =
      Prefix + (named ? names[static_cast<size_t>(shown_)] : "level " + std::to_string(shown_));
}

void QualitySettingsDropDown::Start() {
  Quality_ = Ref<Dropdown>(GetComponent<Dropdown>());
  QualityLevels::EnsureNamed();
  // A drop-down the scene left empty lists the engine's levels.
  if (Dropdown* d = Quality_.Get(); d && d->options.empty()) {
    d->options = GetRun().Get<AppServices>().QualityLevelNames();
    d->RefreshShownValue();
  }
  SetInitialValue();
}

void QualitySettingsDropDown::SetInitialValue() {
  Dropdown* shown = Quality_.Get();
  // The drop-down's own entries set the limit, as its entry index is used as the level.
  const int levels = static_cast<int>(
      shown ? shown->options.size() : GetRun().Get<AppServices>().QualityLevelNames().size());
  const int level = SavedQualityLevel(SavedProgress(), levels);
  // Set without notifying, so that the explicit SetValue below is what stores and applies the
  // level.
  if (Dropdown* d = Quality_.Get()) d->SetValueWithoutNotify(level);
  SetValue();
}

void QualitySettingsDropDown::SetValue() {
  Dropdown* d = Quality_.Get();
  if (!d) return;
  SavedProgress().SetInt(keys::QualityLevel, d->value);
  QualityLevels::EnsureNamed();
  GetRun().Get<AppServices>().SetQualityLevel(d->value, true);
}

void QualitySettingsDropDown::ResetToDefault() {
  if (Dropdown* d = Quality_.Get()) d->SetValueWithoutNotify(DefaultQualityLevel);
  SetValue();
}

}  // namespace gw
