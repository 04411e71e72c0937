#pragma once
// The run's pictures by name: their pixel size (what Image::SetNativeSize uses) and their
// encoded bytes, which the window decodes to draw them: the game's own (assets/sprites, read at
// start) and those that arrive at run time (downloaded icons).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace gw {

struct Sprite {
  std::string name;
  Vec2 size{0, 0};      // pixels
  std::string encoded;  // PNG / JPEG bytes; empty for pictures the window loads itself
};

class Sprites {
 public:
  // Declares a picture of a known size.
  void Add(std::string name, Vec2 size);
  // Adds a picture from PNG or JPEG bytes; false (nothing added) when they are not one.
  bool AddImage(std::string name, std::string encoded);
  // Adds every PNG of `directory` under its file's stem ("Avatar0.png" is "Avatar0"); a file
  // that is no picture is logged by name and left out. The number of pictures added.
  int AddDirectory(const std::filesystem::path& directory);
  // The picture of that name, or nullptr.
  const Sprite* Find(std::string_view name) const;

 private:
  std::map<std::string, Sprite, std::less<>> byName_;
};

}  // namespace gw
