#pragma once
// What the look cameras read from the pointer: the input layer's "Mouse X" / "Mouse Y" axes,
// kept to what a hand can do in one frame. A value that is not a number, infinite or absurd (a
// script's or a recording's drag of 3e38 px) would leave a camera's angles NaN for good.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/input/Input.h"

namespace gw {

// A drag across a 4K screen in one frame reads about 400 on the pointer axes.
inline constexpr float kMaxLookAxis = 1000.0f;

inline float LookAxis(const Input& input, std::string_view axis) {
  const float v = input.GetAxis(axis);
  return std::isfinite(v) ? std::clamp(v, -kMaxLookAxis, kMaxLookAxis) : 0.0f;
}

}  // namespace gw
