#pragma once
// The looks of the shared materials, from a YAML map of material names:
//
//   Steel: "#8a9099"                        # the main colour
//   Glass: {color: "#a8d8f0a0", shader: Unlit}
//
// Each entry defines (or redefines) the material of that name in the run's library, so every
// renderer that names it shows that colour. Mistakes are logged as file:line:column and the
// entry is skipped; a missing file leaves every material white.

#include <filesystem>

namespace gw {

class Materials;

// Reads `file` into `library`; the number of materials defined.
int LoadMaterialLooks(const std::filesystem::path& file, Materials& library);

}  // namespace gw
