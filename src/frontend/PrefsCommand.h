#pragma once
// `groundwork prefs`: lists, reads, writes and clears the saved-progress store from a shell.

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// Runs one prefs command on `storeFile`; `args` are the words after "prefs":
//   list                       one line per key: KEY<TAB>kind<TAB>value (tab, newline, CR and
//                              backslash in keys and texts are written as \t \n \r \\)
//   get KEY                    the value alone
//   set KEY int|float|text VALUE
//   clear
// Returns 0 on success, 1 when the key is absent, the data directory does not exist (list,
// get, clear) or the store could not be read or written, 2 on a usage error (message on `err`).
// How many words follow the prefs command `command` ("set": KEY KIND VALUE); 0 when unknown.
size_t PrefsArgumentCount(std::string_view command);

int PrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& storeFile,
                 std::ostream& out, std::ostream& err);

}  // namespace gw
