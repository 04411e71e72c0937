/*
 * Stores named axis values per joystick and resolves a driving axis from the enabled joysticks
 * before falling back to another source. Enabling a joystick enters it in the run's DrivingInput
 * and LiveList, and disabling it takes it out of both.
 */
#include "engine/vehicle/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LiveList.h"
#include "engine/core/Run.h"
#include "engine/input/Input.h"

namespace gw {

void Joystick::SetAxis(std::string_view axis, float value) {
  value = std::clamp(value, -1.0f, 1.0f);
  for (auto& [name, v] : axes_)
    if (name == axis) {
      v = value;
      return;
    }
  axes_.emplace_back(std::string(axis), value);
}

float Joystick::GetAxis(std::string_view axis) const {
  // The dead zone applies on reading and does not rescale: with 0.2, a stored 0.15 reads 0 and 0.3
  // reads 0.3.
  for (const auto& [name, v] : axes_)
    if (name == axis) return std::abs(v) < deadZone ? 0.0f : v;
  return 0.0f;
}

void Joystick::Release() {
  for (auto& axis : axes_) axis.second = 0.0f;
}

void Joystick::OnEnable() {
  Run::Current().Get<DrivingInput>().Add(*this);
  Run::Current().Get<LiveList<Joystick>>().Add(*this, listIndex_);
}

void Joystick::OnDisable() {
  Release();
  // The run or either list may be absent by now, so each is looked up and checked.
  if (Run* run = Run::CurrentOrNull()) {
    if (DrivingInput* input = run->Find<DrivingInput>()) input->Remove(*this);
    if (auto* list = run->Find<LiveList<Joystick>>()) list->Remove(*this, listIndex_);
  }
}

float DrivingInput::GetAxis(std::string_view axis) const {
  // Joysticks are asked in the order they were enabled; one at rest passes the question on.
  for (const Ref<Joystick>& ref : joysticks_)
    if (const Joystick* j = ref.Get(); j && j->drivesVehicles)
      if (float v = j->GetAxis(axis); v != 0.0f) return v;
  return std::clamp(fallback_ ? fallback_(axis) : Input::GetAxis(axis), -1.0f, 1.0f);
}

void DrivingInput::Add(Joystick& joystick) {
  std::erase_if(joysticks_, [](const Ref<Joystick>& r) { return !r; });
  joysticks_.emplace_back(&joystick);
}

void DrivingInput::Remove(Joystick& joystick) {
  std::erase_if(joysticks_, [&](const Ref<Joystick>& r) { return !r || r.Get() == &joystick; });
}

}  // namespace gw
