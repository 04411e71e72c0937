/*
 * Turns script text into checked lines ready to run. ReadScriptFile loads the bytes; ParseScript
 * cuts them into lines, refuses unseen bytes, skips blank and comment lines, and passes the rest
 * through SplitWords and then CheckLine. CheckLine looks the words up in the table of
 * ScriptCommands, which also feeds the usage texts, so a command's name, arguments, help and
 * operation are kept in one place. A line that passes carries a pointer to its row; no command is
 * carried out here. Failures come back as text, one for each faulty line.
 */
#include "frontend/Script.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>

#include "engine/platform/LocalClock.h"
#include "engine/reflect/Registry.h"

namespace gw {

// Adds up pairs of a number and a unit: "1h30m" is 3600 + 1800 = 5400 seconds. Units may come in
// any order and repeat. A number without a unit ("90"), a sign, a blank or a fraction gives
// nullopt, while "0s" is a valid span of zero.
std::optional<std::chrono::seconds> ParseDuration(std::string_view word) {
  // Up to ten years: a script that moves further means something else.
  constexpr long long kMost = 10LL * 366 * 24 * 3600;
  long long total = 0;
  size_t i = 0;
  if (word.empty()) return std::nullopt;
  while (i < word.size()) {
    long long n = 0;
    size_t digits = 0;
    // Twelve digits always fit a long long, so n cannot overflow here. A thirteenth digit is left
    // for the switch below, which refuses it as a unit.
    while (i < word.size() && word[i] >= '0' && word[i] <= '9' && digits < 12) {
      n = n * 10 + (word[i++] - '0');
      ++digits;
    }
    if (digits == 0 || i >= word.size()) return std::nullopt;
    long long unit = 0;
    switch (word[i++]) {
      case 'd':
        unit = 24 * 3600;
        break;
      case 'h':
        unit = 3600;
        break;
      case 'm':
        unit = 60;
        break;
      case 's':
        unit = 1;
        break;
      default:
        return std::nullopt;
    }
    // Dividing the limit instead of multiplying n keeps the product below from overflowing: 3660d
    // is just accepted, 3661d is not. The total is tested again after the addition, since several
    // pairs can pass the limit together.
    if (n > kMost / unit) return std::nullopt;
    total += n * unit;
    if (total > kMost) return std::nullopt;
  }
  return std::chrono::seconds(total);
}

std::string ScriptError::ToString() const { return fmt::format("{}:{}: {}", file, line, message); }

// Splits at blanks, tabs and carriage returns; the last makes files with CRLF line ends read like
// others. Quotes hold a word with blanks together. `words` is emptied first, and after a failure
// it holds the words read before the open quote.
bool SplitWords(std::string_view text, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    // Tested only where a word would start, so `a#b` is one word and a quoted "#" is plain text.
    if (i >= text.size() || text[i] == '#') break;  // the rest of the line is a comment
    std::string word;
    // A quote opens a quoted word only as its first character; further on in a bare word it is an
    // ordinary character.
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char c = text[i++];
        // After a backslash, n stands for a newline and another character for itself, which is how
        // a quote or a backslash gets into quoted text. Consuming both characters here keeps an
        // escaped quote from closing the word.
        if (c == '\\' && i < text.size()) {
          char e = text[i++];
          word += e == 'n' ? '\n' : e;
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
        word += text[i++];
    }
    // Pushed even when empty, so `""` counts as an argument, as in expecting an empty text.
    words.push_back(std::move(word));
  }
  return true;
}

namespace {

// A word as a message shows it: bytes that would not be seen are written as escapes.
std::string Shown(std::string_view word) {
  std::string out;
  for (char ch : word) {
    // A plain char may be signed; without the cast, the bytes of UTF-8 letters could be negative
    // and pass for control characters. As it is they are copied unchanged, while a tab shows as
    // \x09.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f)
      out += fmt::format("\\x{:02x}", c);
    else
      out += ch;
  }
  return out;
}

// Splits at single blanks, so the names in the table need exactly one between words. The views
// point into `name` and are valid as long as its characters are.
std::vector<std::string_view> NameWords(std::string_view name) {
  std::vector<std::string_view> words;
  while (!name.empty()) {
    size_t blank = name.find(' ');
    words.push_back(name.substr(0, blank));
    name = blank == std::string_view::npos ? std::string_view{} : name.substr(blank + 1);
  }
  return words;
}

// The row whose name the line starts with (the longest such name), or null.
const ScriptCommand* Match(const std::vector<std::string>& words, size_t& nameWords) {
  const ScriptCommand* best = nullptr;
  nameWords = 0;
  for (const ScriptCommand& c : ScriptCommands()) {
    auto name = NameWords(c.name);
    // Skips names longer than the line and those no longer than the best match so far, so a longer
    // name replaces a shorter one and, between equals, the earlier row stays. `expect` alone
    // matches no two-word name; CheckLine then explains what may follow.
    if (name.size() > words.size() || name.size() <= nameWords) continue;
    if (std::equal(name.begin(), name.end(), words.begin())) {
      best = &c;
      nameWords = name.size();
    }
  }
  return best;
}

// Why `word` cannot be the argument `arg` of `command`; empty when it can.
std::string CheckArg(const ScriptCommand& command, const ScriptArg& arg, const std::string& word) {
  float f = 0.0f;
  int n = 0;
  switch (arg.kind) {
    case ScriptArgKind::Keyword:
      // CheckLine has compared the keywords before it calls this, so from there the word matches.
      return word == arg.name ? "" : "usage: " + command.Usage();
    case ScriptArgKind::Word:
    case ScriptArgKind::Text:
      // Whatever was written passes, even an empty word. Whether an object of that name exists is
      // known only when the line runs.
      return {};
    case ScriptArgKind::Number:
      if (detail::ParseFloat(word, f)) return {};
      return fmt::format("{}: \"{}\" is not a number", command.name, Shown(word));
    case ScriptArgKind::Seconds:
      // The range is written as what must hold, so a NaN, for which each comparison is false,
      // would be refused too.
      if (detail::ParseFloat(word, f) && f >= 0.0f && f <= MaxScriptSeconds) return {};
      return fmt::format("{}: {} must be a number of seconds from 0 to {:g}, not \"{}\"",
                         command.name, arg.name, MaxScriptSeconds, Shown(word));
    case ScriptArgKind::Frames:
      if (detail::ParseInt(word, n) && n >= 0 && n <= MaxScriptFrames) return {};
      return fmt::format("{}: {} must be a whole number of frames from 0 to {}, not \"{}\"",
                         command.name, arg.name, MaxScriptFrames, Shown(word));
    case ScriptArgKind::Index:
      if (detail::ParseInt(word, n) && n >= 0) return {};
      return fmt::format("{}: {} must be a whole number from 0, not \"{}\"", command.name, arg.name,
                         Shown(word));
    case ScriptArgKind::Distance:
      if (detail::ParseFloat(word, f) && f > 0.0f) return {};
      return fmt::format("{}: {} must be a distance above 0, not \"{}\"", command.name, arg.name,
                         Shown(word));
    case ScriptArgKind::Button:
      if (detail::ParseInt(word, n) && n >= 0 && n <= 2) return {};
      return fmt::format("{}: {} must be 0 (primary), 1 (secondary) or 2 (middle), not \"{}\"",
                         command.name, arg.name, Shown(word));
    case ScriptArgKind::Time:
      if (LocalClock::Parse(word)) return {};
      return fmt::format("{}: {} must be a local date and time \"YYYY-MM-DD HH:MM:SS\", not \"{}\"",
                         command.name, arg.name, Shown(word));
    case ScriptArgKind::Duration:
      if (ParseDuration(word)) return {};
      return fmt::format(
          "{}: {} must be a span of whole numbers with units d, h, m or s (\"25h\", \"1h30m\"), "
          "not \"{}\"",
          command.name, arg.name, Shown(word));
    case ScriptArgKind::Pixels:
      if (detail::ParseInt(word, n) && n >= 1 && n <= MaxScriptPixels) return {};
      return fmt::format("{}: {} must be a whole number of pixels from 1 to {}, not \"{}\"",
                         command.name, arg.name, MaxScriptPixels, Shown(word));
  }
  return {};
}

// Why the raw line cannot be read: bytes no one would see in an editor. Empty when fine.
std::string InvisibleBytes(std::string_view raw, bool firstLine) {
  // Looked for as the whole three-byte sequence, because its single bytes also occur in ordinary
  // UTF-8 text. Other bytes from 0x80 up are let through. Columns in the messages count bytes,
  // from 1.
  constexpr std::string_view Bom = "\xef\xbb\xbf";
  if (firstLine && raw.substr(0, Bom.size()) == Bom)
    return "the file starts with a byte-order mark (U+FEFF); save it as UTF-8 without one";
  if (size_t at = raw.find(Bom); at != std::string_view::npos)
    return fmt::format("a byte-order mark (U+FEFF) at column {}", at + 1);
  for (size_t i = 0; i < raw.size(); ++i) {
    const auto c = static_cast<unsigned char>(raw[i]);
    if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f)
      return fmt::format("an invisible character (byte 0x{:02x}) at column {}", c, i + 1);
  }
  return {};
}

}  // namespace

const std::vector<ScriptCommand>& ScriptCommands() {
  using K = ScriptArgKind;
  using D = ScriptOperations;
  // Built once on the first call and never changed, so pointers to its rows, as Match returns and
  // ScriptLine keeps, stay valid. Arguments are matched by position, so optional ones must come
  // last in a row. A row holds the name, the arguments, the help text and the operation to call.
  static const std::vector<ScriptCommand> commands = {
      {"wait",
       {{K::Seconds, "SECONDS"}},
       "plays frames for that many seconds of clock time (at most an hour)",
       &D::Wait},
      {"frames", {{K::Frames, "N"}}, "plays N frames", &D::PlayFrames},
      {"click",
       {{K::Word, "PATH"}},
       "presses a button or toggle through its bindings, or opens a drop-down's list, as a tap "
       "would, then plays one frame",
       &D::Click},
      {"slide",
       {{K::Word, "PATH"}, {K::Number, "VALUE"}},
       "drags the slider on PATH to VALUE (kept within its range), then plays one frame",
       &D::Slide},
      {"pick",
       {{K::Word, "PATH"}, {K::Index, "INDEX"}},
       "picks entry INDEX (from 0) of the drop-down on PATH (closing its list), then plays one "
       "frame",
       &D::Pick},
      {"key",
       {{K::Word, "NAME"}},
       "the key goes down in the next frame and up in the one after (escape is the back key)",
       &D::Key},
      {"axis",
       {{K::Word, "OBJECT"},
        {K::Word, "AXIS"},
        {K::Number, "VALUE"},
        {K::Keyword, "for"},
        {K::Seconds, "SECONDS"}},
       "holds an axis of the joystick on OBJECT at VALUE (-1..1) for that long, then lets go",
       &D::Axis},
      {"hold",
       {{K::Word, "OBJECT"}, {K::Word, "AXIS"}, {K::Number, "VALUE"}},
       "sets an axis of the joystick on OBJECT to VALUE (-1..1) and leaves it there (0: at "
       "rest); plays no frame",
       &D::Hold},
      {"press",
       {{K::Word, "NAME"}},
       "the key goes down in the next frame and stays down until released",
       &D::PressKey},
      {"release", {{K::Word, "NAME"}}, "the key goes up in the next frame", &D::ReleaseKey},
      {"type",
       {{K::Text, "TEXT"}},
       "types TEXT, as the keyboard does (the input field being edited takes it), then plays "
       "one frame",
       &D::TypeText},
      {"pointer move",
       {{K::Number, "X"}, {K::Number, "Y"}},
       "the pointer moves to the screen pixel (X, Y) in the next frame",
       &D::PointerMove},
      {"pointer down",
       {{K::Number, "X"}, {K::Number, "Y"}, {K::Button, "BUTTON", true}},
       "the pointer moves to (X, Y) and its button goes down in the next frame, and stays down",
       &D::PointerDown},
      {"pointer up",
       {{K::Button, "BUTTON", true}},
       "the pointer's button goes up in the next frame",
       &D::PointerUp},
      {"scroll",
       {{K::Number, "AMOUNT"}},
       "the scroll wheel turns by AMOUNT in the next frame",
       &D::Scroll},
      {"touch down",
       {{K::Index, "FINGER"}, {K::Number, "X"}, {K::Number, "Y"}},
       "a finger touches the screen at (X, Y) in the next frame and stays on it",
       &D::TouchDown},
      {"touch move",
       {{K::Index, "FINGER"}, {K::Number, "X"}, {K::Number, "Y"}},
       "the finger moves to (X, Y) in the next frame",
       &D::TouchMove},
      {"touch up",
       {{K::Index, "FINGER"}},
       "the finger leaves the screen in the next frame",
       &D::TouchUp},
      {"screen",
       {{K::Pixels, "WIDTH"}, {K::Pixels, "HEIGHT"}},
       "lays the UI out on a screen of WIDTH x HEIGHT pixels from now on, as a window that size "
       "does",
       &D::SetScreen},
      {"drive",
       {{K::Word, "PATH"},
        {K::Keyword, "with"},
        {K::Word, "JOYSTICK"},
        {K::Keyword, "to"},
        {K::Number, "X"},
        {K::Number, "Z"},
        {K::Keyword, "within"},
        {K::Distance, "R"},
        {K::Keyword, "for"},
        {K::Seconds, "SECONDS"}},
       "works JOYSTICK until the machine PATH rests within R metres of the ground point (X, Z)",
       &D::Drive},
      {"place",
       {{K::Word, "PATH"},
        {K::Number, "x"},
        {K::Number, "y"},
        {K::Number, "z"},
        {K::Number, "yaw", true}},
       "puts the object at a world position (and heading); for sensor fixtures only",
       &D::Place},
      {"expect scene",
       {{K::Word, "NAME"}},
       "the open scene has exactly this name",
       &D::ExpectScene},
      {"expect active",
       {{K::Word, "PATH"}},
       "the object exists and is active in the hierarchy",
       &D::ExpectActive},
      {"expect inactive",
       {{K::Word, "PATH"}},
       "the object is hidden (or does not exist)",
       &D::ExpectInactive},
      {"expect text",
       {{K::Word, "PATH"}, {K::Text, "TEXT"}},
       "the object's text widget shows exactly TEXT",
       &D::ExpectText},
      {"expect stored",
       {{K::Word, "KEY"}, {K::Word, "VALUE"}},
       "the saved-progress store holds VALUE under KEY (absent: not stored)",
       &D::ExpectStored},
      {"expect log",
       {{K::Text, "TEXT"}},
       "some log line of the run so far contains TEXT",
       &D::ExpectLog},
      {"dump",
       {{K::Word, "PATH"}},
       "prints the object, its children, components and fields",
       &D::DumpObject},
      {"clock forward",
       {{K::Duration, "SPAN"}},
       "moves the game's local date and time forward by SPAN (\"25h\", \"1d\", \"90m\", "
       "\"1s\"); plays no frame",
       &D::ClockForward},
      {"clock set",
       {{K::Time, "TIME"}},
       "sets the game's local date and time to TIME (\"YYYY-MM-DD HH:MM:SS\"), from where it "
       "runs on with the game; plays no frame",
       &D::ClockSet},
      {"capture",
       {{K::Word, "NAME"}},
       "takes a screenshot into the data directory as NAME.png and plays one frame",
       &D::Capture},
  };
  return commands;
}

// Text and times are shown in quotes, as they usually contain blanks, and optional arguments in
// brackets: `expect text PATH "TEXT"`, `pointer down X Y [BUTTON]`.
std::string ScriptCommand::Usage() const {
  std::string usage(name);
  for (const ScriptArg& a : args) {
    std::string word = a.kind == ScriptArgKind::Text || a.kind == ScriptArgKind::Time
                           ? fmt::format("\"{}\"", a.name)
                           : std::string(a.name);
    usage += a.optional ? " [" + word + "]" : " " + word;
  }
  return usage;
}

std::string ScriptUsage() {
  std::string text;
  for (const ScriptCommand& c : ScriptCommands())
    text += fmt::format("  {}\n      {}\n", c.Usage(), c.does);
  text += "  # ...\n      a comment, on its own line or after a command\n";
  return text;
}

// Needs at least one word in `l.words`, since w[0] is read without a test. Returns an empty string
// when the line is fine, otherwise the message for the first problem found.
std::string CheckLine(ScriptLine& l) {
  const auto& w = l.words;
  // Cleared first and set only after the last check, so a line that failed never keeps a row from
  // an earlier call.
  l.command = nullptr;
  size_t nameWords = 0;
  const ScriptCommand* command = Match(w, nameWords);
  if (!command) {
    // A family of commands ("expect scene", "expect log", ...) names its members.
    std::vector<std::string_view> members;
    // Reached when no full name matched. The second words of the names that share the first word
    // become the hint: `pointer` alone gives "usage: pointer move|down|up ...", and `pointer left`
    // gives "unknown pointer "left" (move, down, up)". A first word that begins no two-word name
    // is an unknown command.
    for (const ScriptCommand& c : ScriptCommands()) {
      auto name = NameWords(c.name);
      if (name.size() > 1 && name[0] == w[0]) members.push_back(name[1]);
    }
    if (members.empty()) return fmt::format("unknown command \"{}\"", Shown(w[0]));
    const std::string list = fmt::format("{}", fmt::join(members, ", "));
    if (w.size() < 2) return fmt::format("usage: {} {} ...", w[0], fmt::join(members, "|"));
    const std::string what = w[0] == "expect" ? "expectation" : w[0];
    return fmt::format("unknown {} \"{}\" ({})", what, Shown(w[1]), list);
  }
  size_t required = 0;
  for (const ScriptArg& a : command->args) required += !a.optional;
  // Words left after the name: `pointer down 3 4 1` has five, two of them the name, so three are
  // given, between the two required and the three possible. A text with blanks but no quotes
  // counts as several words and ends in the usage message.
  const size_t given = w.size() - nameWords;
  if (given < required || given > command->args.size()) return "usage: " + command->Usage();
  // Keywords first: a word out of place says more as the usage than as a bad number.
  for (size_t i = 0; i < given; ++i)
    if (command->args[i].kind == ScriptArgKind::Keyword &&
        w[nameWords + i] != command->args[i].name)
      return "usage: " + command->Usage();
  // Stops at the first bad argument, so one line yields one message. Optional arguments that were
  // left out are not looked at.
  for (size_t i = 0; i < given; ++i)
    if (auto bad = CheckArg(*command, command->args[i], w[nameWords + i]); !bad.empty()) return bad;
  l.command = command;
  return {};
}

// Goes on after a faulty line, so one pass finds the errors of the whole text. Both lists are
// appended to, not cleared; the result is false if `errors` holds anything at the end, including
// entries the caller passed in.
bool ParseScript(std::string_view text, const std::string& file, std::vector<ScriptLine>& lines,
                 std::vector<ScriptError>& errors) {
  int number = 0;
  size_t pos = 0;
  // With `<=` the piece after a final newline is visited too; it is empty and gets skipped, as is
  // an empty text.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // Comes before comments are skipped, so an unseen byte inside a comment is an error as well.
    if (auto bad = InvisibleBytes(raw, number == 1); !bad.empty()) {
      errors.push_back({file, number, bad});
      if (end == text.size()) break;
      continue;
    }
    // The same three blanks that SplitWords skips. A line that gets past this test therefore
    // starts with a real word, which gives CheckLine the one word it needs.
    size_t first = raw.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || raw[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    ScriptLine l;
    l.file = file;
    l.line = number;
    // Keeps the line as written from its first word on, with quotes, escapes and a trailing
    // comment; the split and unescaped form is in `words`.
    l.text = std::string(raw.substr(first));
    std::string err;
    if (!SplitWords(raw, l.words, err)) {
      errors.push_back({file, number, err});
    } else if (auto bad = CheckLine(l); !bad.empty()) {
      errors.push_back({file, number, bad});
    } else {
      lines.push_back(std::move(l));
    }
    if (end == text.size()) break;
  }
  return errors.empty();
}

// On success `text` holds the whole file and `error` is untouched. On failure `error` names the
// file, and `text` may hold part of it.
bool ReadScriptFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  std::error_code ec;
  // Asked before opening, because on some systems a directory opens like a file and fails only
  // when read. The error_code form reports trouble by returning false instead of throwing.
  if (std::filesystem::is_directory(file, ec)) {
    error = fmt::format("{}: is a directory, not a script", file.string());
    return false;
  }
  // Binary mode keeps the bytes as they are in the file, so the size limit counts real bytes and
  // the carriage returns are left to SplitWords.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot read the script ({})", file.string(),
                        std::filesystem::exists(file, ec) ? "no permission" : "no such file");
    return false;
  }
  // Room for one byte above the limit: if that byte gets filled, the file is too long, and no more
  // than this is read from a huge one.
  text.resize(MaxScriptBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read with eof and fail set, which is the normal case.
  // Only bad() tells of a real read error.
  if (in.bad()) {
    error = fmt::format("{}: cannot read the script", file.string());
    return false;
  }
  // Cuts the buffer to what was read; otherwise the zero bytes that resize put in would reach
  // ParseScript as invisible characters.
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > MaxScriptBytes) {
    error = fmt::format("{}: longer than {} bytes, not a script", file.string(), MaxScriptBytes);
    return false;
  }
  return true;
}

}  // namespace gw
