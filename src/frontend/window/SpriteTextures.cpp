/*
 * Turns a sprite's encoded picture into a GL texture on the first request and answers later ones
 * from a map keyed by name, where 0 means no texture. Clear deletes the textures and empties the
 * map, so a later For decodes again. Both need the GL context current.
 */
#include "frontend/window/SpriteTextures.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/core/Log.h"

namespace gw {

// Deletes no GL textures: Clear has to run first, while the context is still there.
SpriteTextures::~SpriteTextures() = default;

unsigned SpriteTextures::For(const Sprites& sprites, std::string_view name) {
  if (name.empty()) return 0;
  if (auto it = textures_.find(name); it != textures_.end()) return it->second;
  unsigned texture = 0;
  const Sprite* sprite = sprites.Find(name);
  if (sprite && !sprite->encoded.empty()) {
    int w = 0, h = 0, channels = 0;
    // The final 4 forces four channels whatever the picture stores, matching the GL_RGBA upload
    // below: 10 by 10 pixels give 400 bytes.
    stbi_uc* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(sprite->encoded.data()),
                              static_cast<int>(sprite->encoded.size()), &w, &h, &channels, 4);
    if (pixels) {
      GLuint id = 0;
      glGenTextures(1, &id);
      glBindTexture(GL_TEXTURE_2D, id);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
      glBindTexture(GL_TEXTURE_2D, 0);
      stbi_image_free(pixels);
      texture = id;
    } else {
      Log::Warning("The picture \"{}\" cannot be decoded; it is drawn as a plate", name);
    }
  }
  // Pictures without bytes of their own (the drawn symbols) are remembered as none too.
  textures_.emplace(std::string(name), texture);
  return texture;
}

void SpriteTextures::Clear() {
  for (auto& [name, texture] : textures_) {
    GLuint id = texture;
    if (id) glDeleteTextures(1, &id);
  }
  textures_.clear();
}

}  // namespace gw
