#pragma once
// The run's pictures (engine/ui/Sprites.h) as OpenGL textures, decoded from their PNG or JPEG
// bytes the first time the UI draws them. A picture given new bytes under the same name (an
// icon downloaded again) is uploaded again; one that cannot be decoded is tried once.

#include <map>
#include <string>
#include <string_view>

namespace gw {

class Sprites;

class SpriteTextures {
 public:
  // The texture of `name`, or 0 when the run has no such picture (or none the window can
  // show). Needs the window's GL context.
  unsigned Texture(const Sprites& sprites, std::string_view name);
  // Deletes every texture; the GL context must still be current.
  void Release();

 private:
  struct Entry {
    unsigned id = 0;
    const void* bytes = nullptr;  // the encoded bytes it was made from
    size_t size = 0;
  };
  std::map<std::string, Entry, std::less<>> byName_;
};

}  // namespace gw
