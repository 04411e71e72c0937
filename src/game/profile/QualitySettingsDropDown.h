#pragma once
// The graphics quality: the engine's named levels (assets/settings/QualitySettings.yaml) and
// the settings panel's saved drop-down. The drop-down's entry index is the level index.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Dropdown;
class Run;

// The engine's quality levels, one settings file for the whole game.
struct QualityLevels {
  static constexpr int Simple = 0;
  static constexpr int Beautiful = 3;
  static constexpr int Fantastic = 5;

  std::vector<std::string> Names{"Simple", "Fast", "Good", "Beautiful", "Fine", "Fantastic"};

  // Gives the engine its level names from the "QualitySettings" resource the first time in a
  // run (missing file: the names above; a malformed one: one error line, then the names above).
  static void EnsureNamed();
  static void EnsureNamed(Run& run);
  // Makes the saved "QualityLevel" the engine's level (stored as 1 when it was never saved),
  // as the game starts, so the first frame is drawn at the player's level.
  static void ApplySaved(Run& run);
};

// The text on its object names the engine's quality level now: `Prefix` and the level's name
// ("Now: Beautiful"), kept up to date while shown, so a panel of choices says which holds.
class QualityLevelText : public Behaviour {
 public:
  std::string Prefix = "Now: ";

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Refresh();
  int shown_ = -1;
};

class QualitySettingsDropDown : public Behaviour {
 public:
  void Start() override;
  // "QualityLevel" (1 when never stored) into the drop-down, then applied.
  void SetInitialValue();
  // Stores the drop-down's entry as "QualityLevel" and makes it the engine's level at once.
  void SetValue();
  void ResetToDefault();

 private:
  Ref<Dropdown> Quality_;
};

}  // namespace gw
