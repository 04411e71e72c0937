#pragma once
// What a number field means, declared with its registration: the unit its value is in and the
// values that make sense. A scene value outside the range (for a vector: any of its numbers) is
// an error naming the unit, and every error about the field says what unit it is in.
//
//   .Field("speed", &RotateBlader::speed, FieldHint("degrees per frame").Range(-180, 180))
//   .Field("anchorMin", &RectTransform::anchorMin, FieldHint().Range(0, 1))

#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace gw {

struct FieldHint {
  FieldHint() = default;
  explicit FieldHint(std::string unitName) : unit(std::move(unitName)) {}
  FieldHint& Range(double low, double high) {
    min = low;
    max = high;
    return *this;
  }
  FieldHint& AtLeast(double low) {
    min = low;
    return *this;
  }

  std::string unit;  // "degrees per second", "degrees per frame", "seconds"; may be empty
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();

  bool Empty() const { return unit.empty() && !HasRange(); }
  bool HasRange() const {
    return min > -std::numeric_limits<double>::infinity() ||
           max < std::numeric_limits<double>::infinity();
  }
  bool Allows(double v) const { return v >= min && v <= max; }
  // "from 0 to 180", "at least 0", "at most 1"; empty without a range.
  std::string DescribeRange() const;
  // What is wrong with `value` of the number named `what` ("speed", "anchorMax's y"):
  // "speed is 400 degrees per frame, outside its range (from -180 to 180)"; empty when allowed.
  std::string OutOfRange(std::string_view what, double value) const;
};

}  // namespace gw
