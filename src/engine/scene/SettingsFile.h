#pragma once
// Settings resources: YAML files under assets/settings/ read into registered records.
//
//   # assets/settings/GameplaySettings.yaml
//   TargetFrameRate: 60
//   TotalLevels: 10

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneFile.h"

namespace gw {

enum class SettingsResult { Loaded, Missing, Invalid };

// Reads `file` into `record` (of a class registered with Registry::Record). Missing file:
// nothing changes. Invalid file (bad YAML, unknown field, wrong kind, any object ref):
// `record` keeps its values and `errors` say why, with line and column.
SettingsResult LoadSettingsRecord(const std::filesystem::path& file, const RecordInfo* info,
                                  void* record, std::vector<SceneError>& errors);

template <class R>
SettingsResult LoadSettings(const std::filesystem::path& file, R& record,
                            std::vector<SceneError>& errors) {
  // Read into a copy so that a bad file leaves the defaults whole.
  R copy = record;
  SettingsResult r = LoadSettingsRecord(file, RecordSlot<R>::info, &copy, errors);
  if (r == SettingsResult::Loaded) record = std::move(copy);
  return r;
}

}  // namespace gw
