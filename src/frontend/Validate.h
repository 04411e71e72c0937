#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace gw {

// Checks scene and template files (all of assets/scenes when `files` is empty) and the
// catalog; prints every error as file:line:column and returns the number of bad files.
int ValidateScenes(const std::filesystem::path& assetsDir,
                   const std::vector<std::filesystem::path>& files, std::ostream& out);

}  // namespace gw
