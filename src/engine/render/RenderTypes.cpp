#include "engine/render/RenderTypes.h"

#include "engine/reflect/Registry.h"

namespace gw {

void RegisterRenderTypes(Registry&) {}

}  // namespace gw
