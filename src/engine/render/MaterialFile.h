#pragma once
// The looks of the shared materials, from a YAML map of material names:
//
//   Steel: "#8a9099"                        # the main colour
//   Glass: {color: "#a8d8f0a0", shader: Unlit}
//   Ground: {color: "#7d7266", pattern: ground}   # the window's procedural texture
//
// Each entry defines (or redefines) the material of that name in the run's library, so every
// renderer that names it shows that colour. Mistakes are logged as file:line:column and the
// entry is skipped; a missing file leaves every material white.

#include <filesystem>

namespace gw {

class Materials;

// The procedural textures the window paints over a material's colour, by its "_Pattern" float.
namespace MaterialPattern {
inline constexpr float None = 0;
inline constexpr float Ground = 1;  // dirt and gravel noise in world space
inline constexpr float Tread = 2;   // a track's lugs, across its length
}  // namespace MaterialPattern

// Reads `file` into `library`; the number of materials defined.
int LoadMaterialLooks(const std::filesystem::path& file, Materials& library);

}  // namespace gw
