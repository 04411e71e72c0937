#pragma once
// Theme colours kept in the saved-progress store: a selector writes its block of four colours
// every frame, and every themed widget reads them every frame and tints itself. Each colour
// is four float keys, prefix + "R", "G", "B", "A"; an absent key reads 0, so a theme never
// saved is transparent black.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

class Prefs;

struct UI_ColorBlock {
  Color MainColor{0, 0, 0, 0};
  Color SecondaryColor{0, 0, 0, 0};
  Color TextColor{0, 0, 0, 0};
  Color SecondaryTextColor{0, 0, 0, 0};
};

enum class ContentType { Main = 0, Secondary = 1 };

// The colour with red, green and blue turned over (1 - c); alpha unchanged.
Color Inverse(Color c);
void SetColorWithPrefix(Prefs& store, std::string_view prefix, Color c);
Color GetColorWithPrefix(Prefs& store, std::string_view prefix);

class UI_ColorSelector : public Behaviour {
 public:
  UI_ColorBlock SelectedColorBlock;

  void Update() override;
  void SetColor(int /*index*/) {}
};

class UI_ColorApply : public Behaviour {
 public:
  ContentType Type = ContentType::Main;
  bool Inverted = false;

  void Update() override;

 private:
  Color MainColor{0, 0, 0, 0};
  Color SecondaryColor{0, 0, 0, 0};
  Color TextColor{0, 0, 0, 0};
  Color SecondaryTextColor{0, 0, 0, 0};
};

}  // namespace gw
