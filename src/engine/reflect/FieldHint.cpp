/*
 * Turns a field's unit and limits into error texts and checks loaded numbers against them.
 * LoadValue first runs the codec through a HintedContext, which notes a failure, and calls
 * CheckRange only when none was noted. CheckRange then reports to the plain context, since the
 * text from OutOfRange already names the unit.
 */
#include "engine/reflect/FieldHint.h"

#include <fmt/format.h>

#include "engine/reflect/Registry.h"

namespace gw {

namespace {
std::string Number(double v) { return detail::FormatFloat(static_cast<float>(v)); }
}  // namespace

std::string FieldHint::DescribeRange() const {
  const bool low = min > -std::numeric_limits<double>::infinity();
  const bool high = max < std::numeric_limits<double>::infinity();
  if (low && high) return "from " + Number(min) + " to " + Number(max);
  if (low) return "at least " + Number(min);
  if (high) return "at most " + Number(max);
  return {};
}

std::string FieldHint::OutOfRange(std::string_view what, double value) const {
  // NaN fails both comparisons in Allows, so it is reported like a number beyond a limit.
  if (Allows(value)) return {};
  const std::string inUnit = unit.empty() ? "" : " " + unit;
  return fmt::format("{} is {}{}, outside its range ({})", what, Number(value), inUnit,
                     DescribeRange());
}

namespace detail {

void HintedContext::Error(Node at, std::string message) {
  failed_ = true;
  if (!field_.Hint().unit.empty())
    message += " (" + field_.Name() + " is in " + field_.Hint().unit + ")";
  inner_.Error(at, std::move(message));
}

void CheckRange(const FieldInfo& field, double value, Node n, LoadContext& ctx) {
  if (std::string why = field.Hint().OutOfRange(field.Name(), value); !why.empty())
    ctx.Error(n, std::move(why));
}

void CheckRange(const FieldInfo& field, const float* values, int count, Node n, LoadContext& ctx) {
  static constexpr const char* kAxes[] = {"x", "y", "z", "w"};
  for (int i = 0; i < count && i < 4; ++i) {
    // Each number is reported where it is written: [x, y] gives each its own column.
    const bool listed = n.IsSequence() && static_cast<int>(n.Size()) == count;
    // Unless the node is a list of exactly `count` items, indexing it could run past its end, so
    // the error points at the whole node.
    Node at = listed ? n[static_cast<uint32_t>(i)] : n;
    const std::string what = count == 1 ? field.Name() : field.Name() + "'s " + kAxes[i];
    if (std::string why = field.Hint().OutOfRange(what, values[i]); !why.empty())
      ctx.Error(at, std::move(why));
  }
}

}  // namespace detail
}  // namespace gw
