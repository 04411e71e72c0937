// The runner's script parser on arbitrary input: it must accept or report every line,
// never crash, and what it accepts must be lines of a known command.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frontend/Script.h"
#include "fuzz/FuzzSupport.h"

using namespace gw;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptLine> lines;
  std::vector<ScriptError> errors;
  const bool ok = ParseScript(text, "fuzz.gw", lines, errors);
  fuzz::Check(ok == errors.empty());
  const int lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  int last = 0;
  for (const ScriptLine& line : lines) {
    fuzz::Check(!line.words.empty() && line.line > last && line.line <= lineCount);
    ScriptLine again = line;
    fuzz::Check(CheckLine(again).empty() && again.command == line.command && line.command);
    last = line.line;
  }
  for (const ScriptError& error : errors) {
    fuzz::Check(error.line >= 1 && error.line <= lineCount && !error.message.empty());
    (void)error.ToString();
  }
  return 0;
}
