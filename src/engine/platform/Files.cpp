/*
 * Finds the two data directories when constructed, each through a chain of fallbacks that starts
 * with an environment variable, where an empty variable counts as unset. PersistentFile joins the
 * persistent directory with a name cleaned by SafeFileName, so the result stays directly inside
 * it.
 */
#include "engine/platform/Files.h"

#include <cstdlib>
#include <system_error>

namespace gw {

namespace fs = std::filesystem;

Files::Files()
    : persistent_(DefaultPersistentDataPath()), application_(FindApplicationDataPath()) {}

fs::path Files::PersistentFile(std::string_view name) const {
  return persistent_ / SafeFileName(name);
}

fs::path Files::DefaultPersistentDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return fs::path(xdg) / "groundwork";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "groundwork";
  return fs::current_path() / "groundwork-data";
}

fs::path Files::FindApplicationDataPath() {
  if (const char* env = std::getenv("GW_ASSETS"); env && *env) return env;
  auto search = [](fs::path dir) -> fs::path {
    for (; !dir.empty(); dir = dir.parent_path()) {
      std::error_code ec;
      if (fs::exists(dir / "assets" / "scenes" / "catalog.yaml", ec)) return dir / "assets";
      // The parent of a root directory is the root itself, so without this break the walk up would
      // never end.
      if (dir == dir.parent_path()) break;
    }
    return {};
  };
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    if (fs::path found = search(exe.parent_path()); !found.empty()) return found;
  if (fs::path found = search(fs::current_path(ec)); !found.empty()) return found;
  return fs::current_path(ec) / "assets";
}

std::string SafeFileName(std::string_view name, std::string_view fallback) {
  constexpr size_t kMaxBytes = 128;
  // A name that ends in a separator leaves nothing here and ends up as the fallback.
  if (size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  std::string out;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    bool special =
        c < 0x20 || c == 0x7F || std::string_view("<>:\"|?*").find(ch) != std::string_view::npos;
    out.push_back(special ? '_' : ch);
  }
  size_t start = out.find_first_not_of(". ");
  out.erase(0, start == std::string::npos ? out.size() : start);
  if (out.size() > kMaxBytes) {
    size_t cut = kMaxBytes;
    // Bytes of the form 10xxxxxx continue a UTF-8 letter. If a three-byte letter starts at byte
    // 127, out[128] is a continuation, so cut moves back to 127 and the whole letter goes.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
      --cut;  // whole letters only
    out.resize(cut);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out.empty() ? std::string(fallback) : out;
}

}  // namespace gw
