#include "frontend/window/SpriteTextures.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/ui/Sprites.h"

namespace gw {

namespace {

// Larger pictures (a downloaded icon claiming any size in its header) are not decoded.
constexpr int kMaxSide = 4096;

unsigned Upload(const std::string& encoded, std::string_view name) {
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()),
                             static_cast<int>(encoded.size()), &w, &h, &channels) ||
      w > kMaxSide || h > kMaxSide) {
    Log::Warning("Picture {} cannot be shown: {} x {} pixels, at most {} a side", name, w, h,
                 kMaxSide);
    return 0;
  }
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()),
                                          static_cast<int>(encoded.size()), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Warning("Picture {} cannot be shown: {}", name, stbi_failure_reason());
    return 0;
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  stbi_image_free(pixels);
  return id;
}

}  // namespace

unsigned SpriteTextures::Texture(const Sprites& sprites, std::string_view name) {
  if (name.empty()) return 0;
  const Sprite* sprite = sprites.Find(name);
  if (!sprite || sprite->encoded.empty()) return 0;
  auto it = byName_.find(name);
  if (it != byName_.end() && it->second.bytes == sprite->encoded.data() &&
      it->second.size == sprite->encoded.size())
    return it->second.id;
  if (it == byName_.end()) it = byName_.emplace(std::string(name), Entry{}).first;
  Entry& e = it->second;
  if (e.id) glDeleteTextures(1, &e.id);
  e = {Upload(sprite->encoded, name), sprite->encoded.data(), sprite->encoded.size()};
  return e.id;
}

void SpriteTextures::Release() {
  for (auto& [name, e] : byName_)
    if (e.id) glDeleteTextures(1, &e.id);
  byName_.clear();
}

}  // namespace gw
