#pragma once
// Old object or component -> its copy, for refs inside an instantiated subtree.

#include <unordered_map>

#include "engine/core/Ref.h"

namespace gw {

using RemapTable = std::unordered_map<const Object*, Object*>;

}  // namespace gw
