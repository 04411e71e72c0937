#pragma once
// The headless runner's script language: one command per line.
//
//   wait SECONDS                     play that long on the virtual clock
//   frames N                         play N frames
//   click PATH                       press a button (through its bindings, as a player would)
//   key NAME                         press and release a key ("escape" is the back key)
//   axis OBJECT AXIS VALUE for SECONDS   hold a joystick axis, then let go
//   drive PATH with JOYSTICK to X Z within R for SECONDS
//                                    work the joystick until PATH is at rest near (X, Z)
//   place PATH x y z [yaw]           put an object at a world position (and heading)
//   expect scene NAME
//   expect active PATH | expect inactive PATH
//   expect text PATH "..."
//   expect stored KEY VALUE          VALUE "absent" when the key must not exist
//   expect log "..."                 some log line so far contains the text
//   dump PATH                        print the object, its components and fields
//   # a comment
//
// Paths are object name paths from the scene roots ("Canvas/Start"); a single name also
// finds the first active object of that name. Words with spaces are quoted.

#include <string>
#include <string_view>
#include <vector>

namespace gw {

struct ScriptLine {
  std::string file;
  int line = 0;
  std::vector<std::string> words;
  std::string text;
};

struct ScriptError {
  std::string file;
  int line = 0;
  std::string message;
  std::string ToString() const;
};

// Splits a line into words; false with a message for an unterminated quote.
bool SplitWords(std::string_view text, std::vector<std::string>& words, std::string& error);

// Parses a whole script; malformed lines are reported all at once, before anything runs.
bool ParseScript(std::string_view text, const std::string& file, std::vector<ScriptLine>& lines,
                 std::vector<ScriptError>& errors);

// Checks one line's command and argument count; empty when fine.
std::string CheckLine(const ScriptLine& line);

}  // namespace gw
