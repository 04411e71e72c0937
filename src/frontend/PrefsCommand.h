#pragma once
// `groundwork prefs`: lists, reads, writes and clears the saved-progress store from a shell.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace gw {

// Runs one prefs command on `storeFile`; `args` are the words after "prefs":
//   list                       one line per key: KEY<TAB>kind<TAB>value (tab, newline, CR and
//                              backslash in keys and texts are written as \t \n \r \\)
//   get KEY                    the value alone
//   set KEY int|float|text VALUE
//   clear
// Returns 0 on success, 1 when the key is absent or the store could not be written, 2 on a
// usage error (message on `err`).
int PrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& storeFile,
                 std::ostream& out, std::ostream& err);

}  // namespace gw
