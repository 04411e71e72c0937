/*
 * Carries out script lines against a running game. A line is split into words, CheckLine() finds
 * its command, and Execute() calls that command's handler, which returns true, or false with a
 * reason in the error text. The handlers read words by fixed position and count on the check for
 * their number and form. Some play frames so that the game reacts before the next line; others
 * only set input or state, which takes effect once a later command plays frames. Expectations look
 * at the state as it is and do not wait.
 */
#include "frontend/Driver.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/Drive.h"
#include "frontend/Game.h"
#include "frontend/Input.h"

namespace gw {

// The sink is attached here, so log expectations can match only lines written after the driver was
// made.
Driver::Driver(Game& game, std::ostream& out)
    : game_(game), out_(out), log_(std::make_shared<CaptureSink>()) {
  game_.GetRun().GetLog().AddSink(log_);
}

// The game must outlive the driver, since its log is used here to take the sink off again.
Driver::~Driver() { game_.GetRun().GetLog().RemoveSink(log_.get()); }

// An exact path wins. A bare name such as "Car" then falls back to a search by name, but
// "Garage/Car" does not: a wrong path is reported, not matched to some other object.
GameObject* Driver::Resolve(const std::string& path) const {
  World& w = game_.GetRun().GetWorld();
  if (GameObject* go = w.FindPath(path)) return go;
  if (path.find('/') == std::string::npos) return w.Find(path);
  return nullptr;
}

bool Driver::ReadText(const GameObject& go, std::string& text) {
  // Any component with a text field shows text (labels, input fields); labels first.
  const Component* best = nullptr;
  // The first component with the field is taken, and a later one of class "Text" replaces it. With
  // an input field followed by a "Text", the "Text" is read.
  for (auto& c : go.Components()) {
    if (!c->Class().FindField("text")) continue;
    if (!best || c->Class().Name() == "Text") best = c.get();
  }
  if (!best) return false;
  // The dumped value is expected in quotes, so its first and last characters are cut: a
  // four-character "Hi" with quotes becomes Hi. Anything shorter than two characters is kept
  // whole.
  std::string quoted = best->Class().FindField("text")->Dump(static_cast<const Component*>(best));
  text = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : quoted;
  return true;
}

// Prints the object, its components with their registered fields, then its children by recursion,
// each level two spaces further in.
void Driver::Dump(const GameObject& go, int depth) {
  std::string pad(static_cast<size_t>(depth) * 2, ' ');
  const Transform& t = go.GetTransform();
  Vec3 p = t.Position(), e = t.EulerAngles();
  out_ << fmt::format(
      "{}{} [{}{}{}] tag={} layer={} pos=({:.3f}, {:.3f}, {:.3f}) rot=({:.1f}, {:.1f}, {:.1f})\n",
      pad, go.Name(), go.ActiveSelf() ? "active" : "inactive",
      go.ActiveSelf() && !go.ActiveInHierarchy() ? ", hidden by a parent" : "", "", go.Tag(),
      go.Layer(), p.x, p.y, p.z, e.x, e.y, e.z);
  for (auto& c : go.Components()) {
    // The heading line already gives the transform's position and rotation.
    if (c.get() == &t) continue;
    out_ << fmt::format("{}  - {}{}\n", pad, c->Class().Name(), c->Enabled() ? "" : " (disabled)");
    for (const FieldInfo* f : c->Class().AllFields())
      out_ << fmt::format("{}      {}: {}\n", pad, f->Name(),
                          f->Dump(static_cast<const Component*>(c.get())));
  }
  for (Transform* child : t.Children()) Dump(child->GetGameObject(), depth + 1);
}

bool Driver::Execute(std::string_view text, std::string& error) {
  ScriptLine l;
  l.file = "<line>";
  l.text = std::string(text);
  if (!SplitWords(text, l.words, error)) return false;
  // A line without words is a success that does nothing.
  if (l.words.empty()) return true;
  // An empty message means the line is good. The check also fills in the command that the other
  // Execute() looks for.
  if (auto bad = CheckLine(l); !bad.empty()) {
    error = bad;
    return false;
  }
  return Execute(l, error);
}

// Stops at the first line that fails and puts its file, number and text in front of the reason.
bool Driver::RunScript(const std::vector<ScriptLine>& lines, std::string& error) {
  for (const ScriptLine& l : lines) {
    out_ << fmt::format("[script] {}:{}: {}\n", l.file, l.line, l.text);
    // Flushed before the command runs, so the output shows which line was under way if the game
    // hangs or crashes in it.
    out_.flush();
    std::string why;
    if (!Execute(l, why)) {
      error = fmt::format("{}:{}: {}: {}", l.file, l.line, l.text, why);
      return false;
    }
    // A quit asked for by the game is no failure: the remaining lines are skipped and the script
    // succeeds.
    if (game_.GetRun().QuitRequested()) break;
  }
  return true;
}

bool Driver::Execute(const ScriptLine& l, std::string& error) {
  const ScriptCommand* command = l.command;
  if (!command) {
    // A line made by hand, not by the parser: check it first.
    ScriptLine checked = l;
    // The line passed in is const, so the check works on a copy and only the command found is
    // taken from it.
    if (auto bad = CheckLine(checked); !bad.empty()) {
      error = bad;
      return false;
    }
    command = checked.command;
  }
  return (this->*command->run)(l, error);
}

namespace {

// The number in a word the parser has checked.
float Number(const std::string& word) {
  // The parse result is ignored because the word was checked before; a word that did not parse
  // would give 0.
  float f = 0;
  detail::ParseFloat(word, f);
  return f;
}

// The whole number in a word the parser has checked; `fallback` for a word left out.
int Whole(const std::vector<std::string>& words, size_t at, int fallback = 0) {
  // For a pointer press with four words, index 4 is past the end and the fallback 0 is returned as
  // the button.
  int n = fallback;
  if (at < words.size()) detail::ParseInt(words[at], n);
  return n;
}

}  // namespace

// Resolve() with a message, for commands that cannot go on without the object. Where a missing
// object is acceptable, Resolve() is called directly.
GameObject* Driver::Object(const std::string& path, std::string& error) const {
  GameObject* go = Resolve(path);
  if (!go) error = fmt::format("no object \"{}\"", path);
  return go;
}

bool Driver::Wait(const ScriptLine& l, std::string&) {
  game_.GetRun().PlayFor(Number(l.words[1]));
  return true;
}

bool Driver::PlayFrames(const ScriptLine& l, std::string&) {
  int n = 0;
  detail::ParseInt(l.words[1], n);
  game_.GetRun().Frames(n);
  return true;
}

bool Driver::Key(const ScriptLine& l, std::string& error) {
  return ScriptInput::PressKey(game_.GetRun(), l.words[1], error);
}

bool Driver::Capture(const ScriptLine& l, std::string&) {
  Run& run = game_.GetRun();
  // Written at the end of the next frame, from what that frame drew.
  const std::filesystem::path file = run.Get<ScreenCapture>().CaptureScreenshot(l.words[1]);
  run.Frame();
  out_ << fmt::format("[script] captured {}\n", file.string());
  return true;
}

bool Driver::ClockForward(const ScriptLine& l, std::string&) {
  LocalClock& clock = game_.GetRun().Get<LocalClock>();
  // A duration that does not parse moves the clock by nothing.
  clock.Forward(ParseDuration(l.words[2]).value_or(std::chrono::seconds(0)));
  out_ << fmt::format("[script] the clock reads {}\n", LocalClock::ToText(clock.Now()));
  return true;
}

bool Driver::ClockSet(const ScriptLine& l, std::string&) {
  if (const auto t = LocalClock::Parse(l.words[2])) game_.GetRun().Get<LocalClock>().StartAt(*t);
  return true;
}

// Sets the axis, plays the given seconds, then returns it to zero, all in one line. To keep two
// axes deflected together, a script needs Hold().
bool Driver::Axis(const ScriptLine& l, std::string& error) {
  const auto& w = l.words;
  GameObject* go = Object(w[1], error);
  if (!go) return false;
  Joystick* stick = ScriptInput::FindJoystick(*go, error);
  if (!stick) return false;
  stick->SetAxis(w[2], Number(w[3]));
  // The frames played next may destroy the joystick, so the raw pointer must not be used after
  // them.
  Ref<Joystick> held(stick);
  game_.GetRun().PlayFor(Number(w[5]));
  // The game may have hidden the joystick meanwhile (hiding lets go of it) or closed its
  // scene; whatever is left is let go of now.
  if (held) held->SetAxis(w[2], 0.0f);
  return true;
}

// Plays no frames and does not centre the axis: the value stays for the following lines until
// something changes it.
bool Driver::Hold(const ScriptLine& l, std::string& error) {
  const auto& w = l.words;
  GameObject* go = Object(w[1], error);
  if (!go) return false;
  // A hidden joystick takes the value too and reads it once shown, as the window's can.
  Joystick* stick = ScriptInput::FindJoystick(*go, error, false);
  if (!stick) return false;
  stick->SetAxis(w[2], Number(w[3]));
  return true;
}

// Sets the key down without playing a frame; ReleaseKey() is its counterpart. Key() does a press
// in a single command.
bool Driver::PressKey(const ScriptLine& l, std::string& error) {
  return ScriptInput::HoldKey(game_.GetRun(), l.words[1], true, error);
}

bool Driver::ReleaseKey(const ScriptLine& l, std::string& error) {
  return ScriptInput::HoldKey(game_.GetRun(), l.words[1], false, error);
}

bool Driver::TypeText(const ScriptLine& l, std::string&) {
  game_.GetRun().Get<Input>().TypeText(l.words[1]);
  // Like a click: the text has landed before the next line, which may move the selection.
  game_.GetRun().Frame();
  return true;
}

bool Driver::PointerMove(const ScriptLine& l, std::string&) {
  game_.GetRun().Get<Input>().MovePointer({Number(l.words[2]), Number(l.words[3])});
  return true;
}

bool Driver::PointerDown(const ScriptLine& l, std::string&) {
  // The button is optional and defaults to 0, here and on release, so a press with another button
  // must name it again when letting go.
  game_.GetRun().Get<Input>().PointerDown({Number(l.words[2]), Number(l.words[3])},
                                          Whole(l.words, 4));
  return true;
}

bool Driver::PointerUp(const ScriptLine& l, std::string&) {
  game_.GetRun().Get<Input>().PointerUp(Whole(l.words, 2));
  return true;
}

bool Driver::Scroll(const ScriptLine& l, std::string&) {
  game_.GetRun().Get<Input>().Scroll(Number(l.words[1]));
  return true;
}

bool Driver::TouchDown(const ScriptLine& l, std::string&) {
  // The finger's number comes before the position, and moves and releases must repeat it to reach
  // the same touch.
  game_.GetRun().Get<Input>().TouchDown(Whole(l.words, 2),
                                        {Number(l.words[3]), Number(l.words[4])});
  return true;
}

bool Driver::TouchMove(const ScriptLine& l, std::string&) {
  game_.GetRun().Get<Input>().TouchMove(Whole(l.words, 2),
                                        {Number(l.words[3]), Number(l.words[4])});
  return true;
}

bool Driver::TouchUp(const ScriptLine& l, std::string&) {
  game_.GetRun().Get<Input>().TouchUp(Whole(l.words, 2));
  return true;
}

bool Driver::SetScreen(const ScriptLine& l, std::string&) {
  // Replaces the whole screen object, not just its width and height.
  game_.GetRun().Get<Screen>() = Screen{Whole(l.words, 1), Whole(l.words, 2)};
  return true;
}

bool Driver::Drive(const ScriptLine& l, std::string& error) {
  const auto& w = l.words;
  GameObject* go = Object(w[1], error);
  if (!go) return false;
  GameObject* stickObject = Object(w[3], error);
  if (!stickObject) return false;
  Joystick* stick = ScriptInput::FindJoystick(*stickObject, error);
  if (!stick) return false;
  // In order x, z, the distance that counts as there, and the time limit in seconds. The words
  // skipped in between carry no values.
  DriveGoal goal{Number(w[5]), Number(w[6]), Number(w[8]), Number(w[10])};
  return DriveTo(game_.GetRun(), *go, *stick, goal, error);
}

bool Driver::Click(const ScriptLine& l, std::string& error) {
  GameObject* go = Object(l.words[1], error);
  // Whichever of the two steps fails has already written the reason, so none is added here.
  if (!go || !ScriptInput::Click(game_.GetRun(), *go, error)) return false;
  // A click lands like a tap: the press and its consequences take a frame.
  game_.GetRun().Frame();
  return true;
}

bool Driver::Slide(const ScriptLine& l, std::string& error) {
  GameObject* go = Object(l.words[1], error);
  if (!go || !ScriptInput::Slide(game_.GetRun(), *go, Number(l.words[2]), error)) return false;
  game_.GetRun().Frame();  // like a click: the change and its consequences take a frame
  return true;
}

bool Driver::Pick(const ScriptLine& l, std::string& error) {
  GameObject* go = Object(l.words[1], error);
  int index = 0;
  detail::ParseInt(l.words[2], index);
  // Nothing is picked and no frame is played when the object is missing; the index was parsed
  // before that test but goes unused.
  if (!go || !ScriptInput::Pick(game_.GetRun(), *go, index, error)) return false;
  game_.GetRun().Frame();
  return true;
}

bool Driver::Place(const ScriptLine& l, std::string& error) {
  const auto& w = l.words;
  GameObject* go = Object(w[1], error);
  if (!go) return false;
  // Stays empty unless a sixth word is there, which keeps "no yaw given" apart from a yaw of 0.
  std::optional<float> yaw;
  if (w.size() > 5) yaw = Number(w[5]);
  ScriptInput::Place(game_.GetRun(), *go, {Number(w[2]), Number(w[3]), Number(w[4])}, yaw);
  return true;
}

bool Driver::DumpObject(const ScriptLine& l, std::string& error) {
  GameObject* go = Object(l.words[1], error);
  if (!go) return false;
  Dump(*go);
  out_.flush();
  return true;
}

bool Driver::ExpectScene(const ScriptLine& l, std::string& error) {
  const std::string& active = game_.Scenes().ActiveSceneName();
  if (active == l.words[2]) return true;
  error = fmt::format("the open scene is \"{}\"", active);
  return false;
}

bool Driver::ExpectLog(const ScriptLine& l, std::string& error) {
  if (log_->Contains(l.words[2])) return true;
  error = "no log line contains it";
  return false;
}

// The stored kind decides how the expected word is read: as a whole number, as a float, or as
// plain text. The first entry with the key settles the result.
bool Driver::ExpectStored(const ScriptLine& l, std::string& error) {
  const auto& w = l.words;
  for (const Prefs::Entry& e : game_.Store().Entries()) {
    if (e.key != w[2]) continue;
    bool ok = false;
    std::string shown;
    switch (e.kind) {
      case Prefs::Kind::Int: {
        int v = 0;
        ok = detail::ParseInt(w[3], v) && v == e.i;
        shown = std::to_string(e.i);
        break;
      }
      case Prefs::Kind::Float: {
        float v = 0;
        // The tolerance grows with the expected value: 0.0001 up to 1, but 0.1 for 1000, where a
        // float's text form is less exact.
        ok =
            detail::ParseFloat(w[3], v) && std::abs(v - e.f) <= 1e-4f * std::max(1.0f, std::abs(v));
        shown = fmt::format("{}", e.f);
        break;
      }
      case Prefs::Kind::String:
        ok = e.s == w[3];
        shown = "\"" + e.s + "\"";
        break;
    }
    if (ok) return true;
    error = fmt::format("stored value is {}", shown);
    return false;
  }
  // Reached only when no entry has the key. For a stored key "absent" is compared like any other
  // value, so it fails unless that very text is stored.
  if (w[3] == "absent") return true;
  error = "the key is not stored";
  return false;
}

bool Driver::ExpectInactive(const ScriptLine& l, std::string& error) {
  GameObject* go = Resolve(l.words[2]);
  // An object that does not exist counts as inactive, so this also passes after the object was
  // destroyed, and for a mistyped path.
  if (!go || !go->ActiveInHierarchy()) return true;
  error = "the object is active";
  return false;
}

bool Driver::ExpectActive(const ScriptLine& l, std::string& error) {
  // Unlike ExpectInactive(), a missing object is a failure here.
  GameObject* go = Object(l.words[2], error);
  if (!go) return false;
  if (go->ActiveInHierarchy()) return true;
  // An object that is itself active can still be off through a parent; the message tells which of
  // the two to look for.
  error = go->ActiveSelf() ? "the object is hidden by a parent" : "the object is inactive";
  return false;
}

bool Driver::ExpectText(const ScriptLine& l, std::string& error) {
  GameObject* go = Object(l.words[2], error);
  if (!go) return false;
  std::string text;
  if (!ReadText(*go, text)) {
    error = "the object shows no text";
    return false;
  }
  // The whole text must match, case and spaces included.
  if (text == l.words[3]) return true;
  error = fmt::format("the text is \"{}\"", text);
  return false;
}

}  // namespace gw
