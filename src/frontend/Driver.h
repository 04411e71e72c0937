#pragma once
// Plays script lines against a game: the headless runner and the end-to-end tests.
//
// Make the driver before Game::Start, so that `expect log` sees what the start logs.

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "frontend/Script.h"

namespace gw {

class Game;
class GameObject;
class CaptureSink;

class Driver final : public ScriptOperations {
 public:
  // Writes command echoes and dumps to `out`.
  Driver(Game& game, std::ostream& out);
  ~Driver();

  // Runs one parsed line; false with a message when an expectation failed or the line
  // could not be carried out (no such object, nothing to click).
  bool Execute(const ScriptLine& line, std::string& error);
  // Parses and runs one line of text (tests).
  bool Execute(std::string_view text, std::string& error);
  // Runs a whole script; stops at the first failure and reports it with file and line.
  bool RunScript(const std::vector<ScriptLine>& lines, std::string& error);

  // The object a script path names: a path from the roots, else the first active object
  // of that name.
  GameObject* Resolve(const std::string& path) const;
  // Text shown by the object's text widget (or input field); false when it has none.
  static bool ReadText(const GameObject& go, std::string& text);
  void Dump(const GameObject& go, int depth = 0);

 private:
  // The operations of the script commands (the rows of ScriptCommands()).
  bool Wait(const ScriptLine& line, std::string& error) override;
  bool PlayFrames(const ScriptLine& line, std::string& error) override;
  bool Click(const ScriptLine& line, std::string& error) override;
  bool Slide(const ScriptLine& line, std::string& error) override;
  bool Pick(const ScriptLine& line, std::string& error) override;
  bool Key(const ScriptLine& line, std::string& error) override;
  bool Axis(const ScriptLine& line, std::string& error) override;
  bool Hold(const ScriptLine& line, std::string& error) override;
  bool PressKey(const ScriptLine& line, std::string& error) override;
  bool ReleaseKey(const ScriptLine& line, std::string& error) override;
  bool TypeText(const ScriptLine& l, std::string& error) override;
  bool PointerMove(const ScriptLine& line, std::string& error) override;
  bool PointerDown(const ScriptLine& line, std::string& error) override;
  bool PointerUp(const ScriptLine& line, std::string& error) override;
  bool Scroll(const ScriptLine& line, std::string& error) override;
  bool TouchDown(const ScriptLine& line, std::string& error) override;
  bool TouchMove(const ScriptLine& line, std::string& error) override;
  bool TouchUp(const ScriptLine& line, std::string& error) override;
  bool SetScreen(const ScriptLine& line, std::string& error) override;
  bool Drive(const ScriptLine& line, std::string& error) override;
  bool Place(const ScriptLine& line, std::string& error) override;
  bool ExpectScene(const ScriptLine& line, std::string& error) override;
  bool ExpectActive(const ScriptLine& line, std::string& error) override;
  bool ExpectInactive(const ScriptLine& line, std::string& error) override;
  bool ExpectText(const ScriptLine& line, std::string& error) override;
  bool ExpectStored(const ScriptLine& line, std::string& error) override;
  bool ExpectLog(const ScriptLine& line, std::string& error) override;
  bool DumpObject(const ScriptLine& line, std::string& error) override;
  bool Capture(const ScriptLine& line, std::string& error) override;
  bool ClockForward(const ScriptLine& line, std::string& error) override;
  bool ClockSet(const ScriptLine& line, std::string& error) override;

  // The object a path names, or null with "no object ..." in `error`.
  GameObject* Object(const std::string& path, std::string& error) const;

  Game& game_;
  std::ostream& out_;
  std::shared_ptr<CaptureSink> log_;
};

}  // namespace gw
