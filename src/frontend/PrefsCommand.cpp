/*
 * Lists, reads, sets or clears stored preferences from the command line. The command word and the
 * number of arguments are checked before the disk is touched; then the store is opened and the one
 * command runs. Results go to `out` and problems to `err`. The exit code is 0 when done, 1 when
 * the file or key is the problem and 2 for wrong usage.
 */
#include "frontend/PrefsCommand.h"

#include <fmt/format.h>

#include <charconv>
#include <filesystem>
#include <string_view>

#include "engine/platform/Prefs.h"

namespace gw {

namespace {

constexpr std::string_view Usage =
    "usage: groundwork prefs list\n"
    "       groundwork prefs get KEY\n"
    "       groundwork prefs set KEY int|float|text VALUE\n"
    "       groundwork prefs clear\n";

int UsageError(std::ostream& err, std::string_view problem) {
  // With an empty problem only the usage text is printed.
  if (!problem.empty()) err << "prefs: " << problem << "\n";
  err << Usage;
  return 2;
}

// Keeps one key per line whatever the key or text holds.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      // Doubled so the output stays unambiguous: a tab prints as \t, while a backslash followed by
      // the letter t prints as \\t.
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string ValueText(const Prefs::Entry& entry) {
  switch (entry.kind) {
    case Prefs::Kind::Int:
      return fmt::format("{}", entry.i);
    case Prefs::Kind::Float:
      return fmt::format("{}", entry.f);  // shortest exact form
    case Prefs::Kind::String:
      return entry.s;
  }
  return {};
}

// Parses all of `text` as a T; false on trailing characters, overflow or an empty text.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  // from_chars takes no leading space or plus sign and stops at the first character that does not
  // fit: "12x" leaves ptr at the x, short of end, and is refused.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// Turns the result of the flush into the exit code, so a change counts as done only once it is
// written.
int Save(Prefs& prefs, std::ostream& err) {
  if (prefs.Flush()) return 0;
  err << "prefs: could not write " << prefs.File().string() << "\n";
  return 1;
}

// Needs all four words, which PrefsCommand has counted. The value is parsed before the store is
// changed, so a bad one leaves the stored entry as it was.
int Set(Prefs& prefs, const std::vector<std::string>& args, std::ostream& err) {
  const std::string& key = args[1];
  const std::string& kind = args[2];
  const std::string& text = args[3];
  if (kind == "int") {
    int value = 0;
    if (!ParseWhole(text, value)) return UsageError(err, "not a 32-bit integer: " + text);
    prefs.SetInt(key, value);
  } else if (kind == "float") {
    float value = 0.0f;
    if (!ParseWhole(text, value)) return UsageError(err, "not a float: " + text);
    prefs.SetFloat(key, value);
  } else if (kind == "text") {
    prefs.SetString(key, text);
  } else {
    return UsageError(err, "unknown kind " + kind + " (int, float or text)");
  }
  return Save(prefs, err);
}

}  // namespace

// The words that follow the command, without the command itself: "set" gives 3, so `args` must
// hold 4. An unknown command gives 0, like "list", which is why the name is checked separately.
size_t PrefsArgumentCount(std::string_view command) {
  if (command == "get") return 1;
  if (command == "set") return 3;
  return 0;
}

int PrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& storeFile,
                 std::ostream& out, std::ostream& err) {
  if (args.empty()) return UsageError(err, "missing command");
  const std::string& command = args[0];
  if (command != "list" && command != "clear" && command != "get" && command != "set")
    return UsageError(err, "unknown command " + command);
  if (args.size() != 1 + PrefsArgumentCount(command))
    return UsageError(err, "wrong number of arguments for " + command);

  std::error_code ec;
  const std::filesystem::path dir = storeFile.parent_path();
  if (command == "set") {
    // A first value for a data directory the game has not made yet, as the game would.
    std::filesystem::create_directories(dir, ec);
  } else if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
    err << "prefs: there is no data directory " << dir.string() << "\n";
    return 1;
  }
  std::unique_ptr<Prefs> prefs = Prefs::Open(storeFile);
  // Listing and reading need a file that was loaded; setting and clearing go on without one, as
  // for a first value.
  if (!prefs->FileLoaded() && command != "set" && command != "clear") {
    err << "prefs: cannot read " << storeFile.string() << "\n";
    return 1;
  }
  if (command == "list") {
    for (const Prefs::Entry& entry : prefs->Entries()) {
      // Escaped here because each entry must stay on one line with tabs between its parts; "get"
      // prints its single value unchanged.
      out << Escaped(entry.key) << '\t' << PrefsKindName(entry.kind) << '\t'
          << Escaped(ValueText(entry)) << '\n';
    }
    return 0;
  }
  if (command == "get") {
    for (const Prefs::Entry& entry : prefs->Entries()) {
      if (entry.key == args[1]) {
        out << ValueText(entry) << '\n';
        return 0;
      }
    }
    err << "prefs: no key " << args[1] << "\n";
    return 1;
  }
  if (command == "clear") {
    prefs->DeleteAll();
    return Save(*prefs, err);
  }
  return Set(*prefs, args, err);
}

}  // namespace gw
