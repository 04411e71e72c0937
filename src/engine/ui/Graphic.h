#pragma once
// Widgets that show something: texts and images. Both tint by colour and, unless
// `raycastTarget` is off, take touches over their rect (and so cover what lies below).

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace gw {

class Graphic : public Behaviour {
 public:
  Color color;
  bool raycastTarget = true;

  // The colour as drawn: `color` with its alpha times the canvas groups' alpha above it
  // and the widget's own show/hide fade (a toggle's check mark).
  Color EffectiveColor() const;
  // Fades the graphic without touching `color` (0 hides it); the toggles use it.
  void SetShownAlpha(float alpha) { shownAlpha_ = alpha; }
  float ShownAlpha() const { return shownAlpha_; }

 private:
  float shownAlpha_ = 1;
};

// clang-format off
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
// clang-format on

class Text : public Graphic {
 public:
  Text() { color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
 public:
  // Name of the picture (see Sprites); empty draws a plain rectangle of `color`.
  std::string sprite;
  ImageType type = ImageType::Simple;
  // Share of the image shown from the left, 0..1, when `type` is Filled (progress bars).
  float fillAmount = 1;
  bool preserveAspect = false;

  // Sizes the widget to its sprite's pixel size (nothing happens for an unknown sprite).
  void SetNativeSize();
};

}  // namespace gw
