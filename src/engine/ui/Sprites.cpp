/*
 * Keeps pictures in a map under their names. Adding others does not move an entry, so a pointer
 * from Find stays valid, but adding the same name again rewrites what it points to.
 */
#include "engine/ui/Sprites.h"

#include <stb_image.h>

#include <limits>

namespace gw {

void Sprites::Add(std::string name, Vec2 size) {
  // The key is copied here, before `name` is moved from.
  Sprite& s = byName_[name];
  s.name = std::move(name);
  s.size = size;
}

bool Sprites::AddImage(std::string name, std::string encoded) {
  int w = 0, h = 0, channels = 0;
  // Only the header is read: the size is all the engine needs, the window decodes.
  if (encoded.empty() || encoded.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
      !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()),
                             static_cast<int>(encoded.size()), &w, &h, &channels))
    return false;
  // Reached only once the header has been read, so bad bytes leave an earlier picture of this name
  // untouched.
  Sprite& s = byName_[name];
  s.name = std::move(name);
  s.size = {static_cast<float>(w), static_cast<float>(h)};
  s.encoded = std::move(encoded);
  return true;
}

const Sprite* Sprites::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace gw
