#pragma once
// The headless runner's script language: one command per line, words split at blanks, words
// with blanks in quotes, `#` starts a comment.
//
// Every command is one row of ScriptCommands(): its name, its arguments (what each word must
// be), one line on what it does, and the operation that carries it out (one of
// ScriptOperations, which the Driver implements). The parser checks lines against the rows,
// the runner calls the row's operation, and the usage text and docs/script-language.md are
// the rows written out. The parser links without the runner (the fuzz target).
//
// Paths are object name paths from the scene roots ("Canvas/Start"); a single name also
// finds the first active object of that name.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

struct ScriptCommand;

struct ScriptLine {
  std::string file;
  int line = 0;
  std::vector<std::string> words;
  std::string text;
  // The row the line was checked against; set by CheckLine.
  const ScriptCommand* command = nullptr;
};

struct ScriptError {
  std::string file;
  int line = 0;
  std::string message;
  std::string ToString() const;
};

// What one word of a command must be.
enum class ScriptArgKind {
  Keyword,   // exactly its name ("for", "to")
  Word,      // any word: a path, a key, an axis name, a stored key or value
  Text,      // any word; shown quoted in the usage, as it mostly holds blanks
  Number,    // a finite number
  Seconds,   // a number of seconds from 0 to MaxScriptSeconds
  Frames,    // a whole number of frames from 0 to MaxScriptFrames
  Index,     // a whole number from 0
  Distance,  // a number above 0
  Button,    // a pointer button: 0 primary, 1 secondary, 2 middle
  Pixels,    // a whole number of screen pixels from 1 to MaxScriptPixels
  Time,      // a local date and time, "YYYY-MM-DD HH:MM:SS"
  Duration,  // a span of the local clock: whole numbers with units, "25h", "1d2h30m", "90s"
};

struct ScriptArg {
  ScriptArgKind kind;
  std::string_view name;  // as the usage shows it
  bool optional = false;  // only last arguments are optional
};

// What the commands do, one operation per command; each gets a line the parser accepted and
// returns false with why when it could not be carried out or its check failed.
class ScriptOperations {
 public:
  virtual bool Wait(const ScriptLine& line, std::string& error) = 0;
  virtual bool PlayFrames(const ScriptLine& line, std::string& error) = 0;
  virtual bool Click(const ScriptLine& line, std::string& error) = 0;
  virtual bool Slide(const ScriptLine& line, std::string& error) = 0;
  virtual bool Pick(const ScriptLine& line, std::string& error) = 0;
  virtual bool Key(const ScriptLine& line, std::string& error) = 0;
  virtual bool Axis(const ScriptLine& line, std::string& error) = 0;
  virtual bool Hold(const ScriptLine& line, std::string& error) = 0;
  virtual bool PressKey(const ScriptLine& line, std::string& error) = 0;
  virtual bool ReleaseKey(const ScriptLine& line, std::string& error) = 0;
  virtual bool TypeText(const ScriptLine& line, std::string& error) = 0;
  virtual bool PointerMove(const ScriptLine& line, std::string& error) = 0;
  virtual bool PointerDown(const ScriptLine& line, std::string& error) = 0;
  virtual bool PointerUp(const ScriptLine& line, std::string& error) = 0;
  virtual bool Scroll(const ScriptLine& line, std::string& error) = 0;
  virtual bool TouchDown(const ScriptLine& line, std::string& error) = 0;
  virtual bool TouchMove(const ScriptLine& line, std::string& error) = 0;
  virtual bool TouchUp(const ScriptLine& line, std::string& error) = 0;
  virtual bool SetScreen(const ScriptLine& line, std::string& error) = 0;
  virtual bool Drive(const ScriptLine& line, std::string& error) = 0;
  virtual bool Place(const ScriptLine& line, std::string& error) = 0;
  virtual bool ExpectScene(const ScriptLine& line, std::string& error) = 0;
  virtual bool ExpectActive(const ScriptLine& line, std::string& error) = 0;
  virtual bool ExpectInactive(const ScriptLine& line, std::string& error) = 0;
  virtual bool ExpectText(const ScriptLine& line, std::string& error) = 0;
  virtual bool ExpectStored(const ScriptLine& line, std::string& error) = 0;
  virtual bool ExpectLog(const ScriptLine& line, std::string& error) = 0;
  virtual bool DumpObject(const ScriptLine& line, std::string& error) = 0;
  virtual bool Capture(const ScriptLine& line, std::string& error) = 0;
  virtual bool ClockForward(const ScriptLine& line, std::string& error) = 0;
  virtual bool ClockSet(const ScriptLine& line, std::string& error) = 0;

 protected:
  ~ScriptOperations() = default;
};

struct ScriptCommand {
  std::string_view name;  // the leading words: "wait", "expect scene"
  std::vector<ScriptArg> args;
  std::string_view does;  // for the usage text
  bool (ScriptOperations::*run)(const ScriptLine& line, std::string& error);
  // "axis OBJECT AXIS VALUE for SECONDS"
  std::string Usage() const;
};

// The longest a single line may play: an hour of clock time, or as many frames at 60 per
// second. A longer wait is a mistake that would never end in a test.
inline constexpr double MaxScriptSeconds = 3600.0;
inline constexpr int MaxScriptFrames = 216000;
// The largest side of a screen a script may lay the UI out on.
inline constexpr int MaxScriptPixels = 16384;
// A script file is read up to this size; a longer one is refused.
inline constexpr size_t MaxScriptBytes = 1u << 20;

// Every command, in the order the usage text lists them.
const std::vector<ScriptCommand>& ScriptCommands();
// The usage text of the language: each command's usage and what it does.
std::string ScriptUsage();

// Splits a line into words; false with a message for an unterminated quote.
// A span of the local clock written as whole numbers with units ("25h", "1d2h30m", "90s"), at
// most ten years; nullopt when the word is not one.
std::optional<std::chrono::seconds> ParseDuration(std::string_view word);

bool SplitWords(std::string_view text, std::vector<std::string>& words, std::string& error);

// Finds the line's command and checks its words against it; empty when fine.
std::string CheckLine(ScriptLine& line);

// Parses a whole script; malformed lines are reported all at once, before anything runs.
bool ParseScript(std::string_view text, const std::string& file, std::vector<ScriptLine>& lines,
                 std::vector<ScriptError>& errors);

// Reads a script file: a directory, an unreadable file or one longer than MaxScriptBytes
// (such as /dev/zero) is refused with a message naming the file. Pipes and devices are read
// up to the limit.
bool ReadScriptFile(const std::filesystem::path& file, std::string& text, std::string& error);

}  // namespace gw
