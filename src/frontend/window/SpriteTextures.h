#pragma once
// The pictures of the run's sprites (engine/ui/Sprites.h) as OpenGL textures for the UI
// painter, made from their encoded bytes the first time one is drawn and kept until the
// window closes. A picture that does not decode is said once and drawn as a plain plate.

#include <map>
#include <string>
#include <string_view>

#include "engine/ui/Sprites.h"

namespace gw {

class SpriteTextures {
 public:
  SpriteTextures() = default;
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  ~SpriteTextures();

  // The texture of `name` in `sprites` (0 when it has no picture of its own).
  unsigned For(const Sprites& sprites, std::string_view name);
  // Drops every texture (the GL context is about to go).
  void Clear();

 private:
  std::map<std::string, unsigned, std::less<>> textures_;
};

}  // namespace gw
