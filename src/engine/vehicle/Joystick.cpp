#include "engine/vehicle/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LiveList.h"
#include "engine/core/Run.h"

namespace gw {

void Joystick::SetAxis(std::string_view axis, float value) {
  // Not a number says nothing about where the stick is: the held value stays.
  if (std::isnan(value)) return;
  value = std::clamp(value, -1.0f, 1.0f);
  for (auto& [name, v] : axes_)
    if (name == axis) {
      v = value;
      return;
    }
  axes_.emplace_back(std::string(axis), value);
}

float Joystick::HeldAxis(std::string_view axis) const {
  for (const auto& [name, v] : axes_)
    if (name == axis) return v;
  return 0.0f;
}

float Joystick::GetAxis(std::string_view axis) const {
  // listIndex_ is set exactly while the joystick is live (shown and enabled).
  if (listIndex_ < 0) return 0.0f;
  const float v = HeldAxis(axis);
  return std::abs(v) < deadZone ? 0.0f : v;
}

void Joystick::Release() {
  for (auto& axis : axes_) axis.second = 0.0f;
}

void Joystick::OnEnable() { GetRun().Get<LiveList<Joystick>>().Add(*this, listIndex_); }

void Joystick::OnDisable() {
  Release();
  if (auto* list = GetRun().Find<LiveList<Joystick>>()) list->Remove(*this, listIndex_);
  listIndex_ = -1;
}

}  // namespace gw
