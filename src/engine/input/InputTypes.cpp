#include "engine/input/InputTypes.h"

#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"

namespace gw {

void RegisterInputTypes(Registry& r) {
  // Scene fields of kind KeyCode take the KeyCode spellings ("Escape", "LeftAlt").
  r.Enum<Key>("KeyCode", {{"None", Key::None}});
  for (int k = 1; k < static_cast<int>(Key::Count); ++k)
    EnumSlot<Key>::info->values.emplace_back(std::string(KeyCodeName(static_cast<Key>(k))), k);
}

}  // namespace gw
