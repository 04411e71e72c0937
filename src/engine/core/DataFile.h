#pragma once
// Reading the game's own data files (settings, materials, sound lists, sounds, fonts) as the
// scene files are read: regular files only, up to a size cap. A FIFO would hold the start up
// for ever and a link to /dev/zero would fill the memory; both are refused by name.

#include <cstdint>
#include <filesystem>
#include <string>

namespace gw {

enum class DataFileRead {
  Ok,
  Missing,  // no such file (callers that have a fallback use it quietly)
  Refused,  // there, but not a regular file, too large or unreadable: `error` says which
};

inline constexpr std::uintmax_t kMaxDataFileBytes = 16u << 20;

// The whole of `file` in `bytes`. `error` is "<file>: <what is wrong>" when refused.
DataFileRead ReadDataFile(const std::filesystem::path& file, std::string& bytes, std::string& error,
                          std::uintmax_t maxBytes = kMaxDataFileBytes);

}  // namespace gw
