/*
 * Advances the run's HTTP transfers once as each frame begins.
 */
#include "engine/platform/HttpSystem.h"

namespace gw {

void HttpSystem::BeginFrame(Run&) { http_.Poll(); }

}  // namespace gw
