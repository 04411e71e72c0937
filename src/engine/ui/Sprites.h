#pragma once
// The run's pictures by name: their pixel size (what Image::SetNativeSize uses) and, for
// pictures that arrive at run time (downloaded icons), their encoded bytes for the window.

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
  // Adds every PNG of `folder` under its file name without the extension ("coins.png" is
  // "coins"); a file that is no picture is logged by name and left out. Returns how many.
  int LoadFolder(const std::filesystem::path& folder);
  // The picture of that name, or nullptr.
  const Sprite* Find(std::string_view name) const;

 private:
  std::map<std::string, Sprite, std::less<>> byName_;
};

}  // namespace gw
