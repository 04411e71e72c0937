/*
 * Puts values into words: ValueKindName names a kind, and ValueToString visits whichever
 * alternative is held. No value gives empty text, and an object reference that yields nothing
 * gives "null".
 */
#include "engine/core/Value.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"

namespace gw {

const char* ValueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::None:
      return "nothing";
    case ValueKind::Int:
      return "int";
    case ValueKind::Float:
      return "float";
    case ValueKind::Bool:
      return "bool";
    case ValueKind::String:
      return "text";
    case ValueKind::Object:
      return "object";
  }
  return "?";
}

std::string ValueToString(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(int i) const { return std::to_string(i); }
    // Writes the shortest digits that read back as the same float: 0.1f gives 0.1, where
    // std::to_string gives 0.100000.
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const Ref<GameObject>& o) const { return o ? o->Name() : "null"; }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace gw
