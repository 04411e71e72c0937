#pragma once
// The argument of a call by name: none, or one int, float, bool, text or object.

#include <string>
#include <variant>

#include "engine/core/Ref.h"

namespace gw {

class GameObject;

using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

enum class ValueKind { None, Int, Float, Bool, String, Object };

inline ValueKind KindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
const char* ValueKindName(ValueKind kind);
std::string ValueToString(const Value& v);

}  // namespace gw
