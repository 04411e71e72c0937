#include "engine/core/DataFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace gw {

DataFileRead ReadDataFile(const std::filesystem::path& file, std::string& bytes, std::string& error,
                          std::uintmax_t maxBytes) {
  namespace fs = std::filesystem;
  bytes.clear();
  std::error_code ec;
  // Followed through links: a link to a device is the device.
  const fs::file_status status = fs::status(file, ec);
  if (!fs::exists(status)) return DataFileRead::Missing;
  auto refuse = [&](std::string what) {
    error = fmt::format("{}: {}", file.string(), what);
    return DataFileRead::Refused;
  };
  if (fs::is_directory(status)) return refuse("is a directory, not a file");
  if (!fs::is_regular_file(status)) return refuse("is not a regular file");
  const std::uintmax_t size = fs::file_size(file, ec);
  auto tooLarge = [&] { return refuse(fmt::format("is larger than {} KiB", maxBytes >> 10)); };
  if (!ec && size > maxBytes) return tooLarge();
  std::ifstream in(file, std::ios::binary);
  if (!in) return refuse("cannot be read");
  // Read to the cap only: a file that grows as it is read is still refused. The buffer starts
  // at the size the file says it has (one byte more, to see it grow) and grows only when the
  // file does, so a small file keeps a small buffer.
  const size_t cap = static_cast<size_t>(maxBytes) + 1;
  size_t filled = 0;
  bytes.resize(ec ? std::min<size_t>(cap, 64 << 10) : std::min<size_t>(cap, size + 1));
  while (true) {
    in.read(bytes.data() + filled, static_cast<std::streamsize>(bytes.size() - filled));
    filled += static_cast<size_t>(in.gcount());
    if (filled < bytes.size() || bytes.size() == cap || in.bad()) break;
    bytes.resize(std::min(cap, bytes.size() * 2));
  }
  bytes.resize(filled);
  bytes.shrink_to_fit();
  if (in.bad()) return refuse("cannot be read");
  if (bytes.size() > maxBytes) {
    bytes.clear();
    return tooLarge();
  }
  return DataFileRead::Ok;
}

}  // namespace gw
