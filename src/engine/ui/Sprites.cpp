#include "engine/ui/Sprites.h"

#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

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

int Sprites::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // the same order on every machine
  int loaded = 0;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (AddImage(file.stem().string(), std::move(bytes)))
      ++loaded;
    else
      Log::Warning("The picture {} cannot be read; it is left out", file.string());
  }
  return loaded;
}

const Sprite* Sprites::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

}  // namespace gw
