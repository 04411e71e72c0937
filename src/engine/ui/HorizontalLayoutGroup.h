#pragma once
// Places its active children in a row, left to right, `spacing` units apart, each
// vertically centred; their anchors set their size, their anchored positions are ignored.

#include "engine/core/Component.h"

namespace gw {

class HorizontalLayoutGroup : public Behaviour {
 public:
  float spacing = 0;
  float paddingLeft = 0;
};

}  // namespace gw
