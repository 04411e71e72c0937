#pragma once
// A row of colour swatches (the children, each a button with an image): a tap paints the
// wall image with the swatch's colour and writes the swatch's name. Nothing is saved.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Image;
class Text;

class ColorPick : public Behaviour {
 public:
  Ref<Image> Wall;
  Ref<Text> Name;

  // Binds the click of every child, in child order, to ColorSelected with its index.
  void Start() override;
  void ColorSelected(int index);
};

}  // namespace gw
