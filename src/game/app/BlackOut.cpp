#include "game/app/BlackOut.h"

#include "engine/core/GameObject.h"

namespace gw {

void BlackOut::HideBO() { GetGameObject().SetActive(false); }

}  // namespace gw
