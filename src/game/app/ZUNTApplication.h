#pragma once
// The one way screens change scene: through the animated loading scene.

#include <string_view>

#include "engine/core/Component.h"

namespace gw {

class ZUNTApplication {
 public:
  // Stores `name` as the scene the loading scene must open, then opens the loading scene
  // (at the end of this frame). Returns at once.
  static void LoadLevel(std::string_view name);
  // Main-menu openings this run.
  static int& MainMenuDisplayCount();
};

// Button helper for scenes: forwards to ZUNTApplication.LoadLevel.
class SceneLink : public Behaviour {
 public:
  void LoadLevel(std::string name) { ZUNTApplication::LoadLevel(name); }
  // Stores the chosen level and opens "GamePlay" (a bare level list).
  void SelectLevel(int level);
};

}  // namespace gw
