#include "frontend/Driver.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/Joystick.h"
#include "frontend/Drive.h"
#include "frontend/Game.h"
#include "frontend/Input.h"

namespace gw {

Driver::Driver(Game& game, std::ostream& out)
    : game_(game), out_(out), log_(std::make_shared<CaptureSink>()) {
  game_.GetRun().GetLog().AddSink(log_);
}

Driver::~Driver() { game_.GetRun().GetLog().RemoveSink(log_.get()); }

GameObject* Driver::Resolve(const std::string& path) const {
  World& w = game_.GetRun().GetWorld();
  if (GameObject* go = w.FindPath(path)) return go;
  if (path.find('/') == std::string::npos) return w.Find(path);
  return nullptr;
}

bool Driver::ReadText(const GameObject& go, std::string& text) {
  // Any component with a text field shows text (labels, input fields); labels first.
  const Component* best = nullptr;
  for (auto& c : go.Components()) {
    if (!c->Class().FindField("text")) continue;
    if (!best || c->Class().Name() == "Text") best = c.get();
  }
  if (!best) return false;
  std::string quoted = best->Class().FindField("text")->Dump(static_cast<const Component*>(best));
  text = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : quoted;
  return true;
}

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
  if (l.words.empty()) return true;
  if (auto bad = CheckLine(l); !bad.empty()) {
    error = bad;
    return false;
  }
  return Execute(l, error);
}

bool Driver::RunScript(const std::vector<ScriptLine>& lines, std::string& error) {
  for (const ScriptLine& l : lines) {
    out_ << fmt::format("[script] {}:{}: {}\n", l.file, l.line, l.text);
    out_.flush();
    std::string why;
    if (!Execute(l, why)) {
      error = fmt::format("{}:{}: {}: {}", l.file, l.line, l.text, why);
      return false;
    }
    if (game_.GetRun().QuitRequested()) break;
  }
  return true;
}

bool Driver::Execute(const ScriptLine& l, std::string& error) {
  Run& run = game_.GetRun();
  const auto& w = l.words;
  const std::string& op = w[0];
  auto number = [](const std::string& s) {
    float f = 0;
    detail::ParseFloat(s, f);
    return f;
  };
  if (op == "wait") {
    run.PlayFor(number(w[1]));
    return true;
  }
  if (op == "frames") {
    run.Frames(static_cast<int>(number(w[1])));
    return true;
  }
  if (op == "expect") return Expect(l, error);
  if (op == "key") return ScriptInput::PressKey(run, w[1], error);
  if (op == "capture") {
    // Written at the end of the next frame, from what that frame drew.
    const std::filesystem::path file = run.Get<ScreenCapture>().CaptureScreenshot(w[1]);
    run.Frame();
    out_ << fmt::format("[script] captured {}\n", file.string());
    return true;
  }
  GameObject* go = Resolve(w[1]);
  if (!go) {
    error = fmt::format("no object \"{}\"", w[1]);
    return false;
  }
  if (op == "axis") {
    Joystick* stick = ScriptInput::FindJoystick(*go, error);
    if (!stick) return false;
    stick->SetAxis(w[2], number(w[3]));
    Ref<Joystick> held(stick);
    run.PlayFor(number(w[5]));
    // The game may have hidden the joystick meanwhile (hiding lets go of it) or closed its
    // scene; whatever is left is let go of now.
    if (held) held->SetAxis(w[2], 0.0f);
    return true;
  }
  if (op == "drive") {
    GameObject* stickObject = Resolve(w[3]);
    if (!stickObject) {
      error = fmt::format("no object \"{}\"", w[3]);
      return false;
    }
    Joystick* stick = ScriptInput::FindJoystick(*stickObject, error);
    if (!stick) return false;
    DriveGoal goal{number(w[5]), number(w[6]), number(w[8]), number(w[10])};
    return DriveTo(run, *go, *stick, goal, error);
  }
  if (op == "click") {
    if (!ScriptInput::Click(run, *go, error)) return false;
    // A click lands like a tap: the press and its consequences take a frame.
    run.Frame();
    return true;
  }
  if (op == "place") {
    Vec3 p{number(w[2]), number(w[3]), number(w[4])};
    std::optional<float> yaw;
    if (w.size() > 5) yaw = number(w[5]);
    ScriptInput::Place(run, *go, p, yaw);
    return true;
  }
  if (op == "dump") {
    Dump(*go);
    out_.flush();
    return true;
  }
  error = fmt::format("unknown command \"{}\"", op);
  return false;
}

bool Driver::Expect(const ScriptLine& l, std::string& error) {
  const auto& w = l.words;
  const std::string& what = w[1];
  if (what == "scene") {
    const std::string& active = game_.Scenes().ActiveSceneName();
    if (active == w[2]) return true;
    error = fmt::format("the open scene is \"{}\"", active);
    return false;
  }
  if (what == "log") {
    if (log_->Contains(w[2])) return true;
    error = "no log line contains it";
    return false;
  }
  if (what == "stored") {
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
          ok = detail::ParseFloat(w[3], v) &&
               std::abs(v - e.f) <= 1e-4f * std::max(1.0f, std::abs(v));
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
    if (w[3] == "absent") return true;
    error = "the key is not stored";
    return false;
  }
  GameObject* go = Resolve(w[2]);
  if (what == "inactive") {
    if (!go || !go->ActiveInHierarchy()) return true;
    error = "the object is active";
    return false;
  }
  if (!go) {
    error = fmt::format("no object \"{}\"", w[2]);
    return false;
  }
  if (what == "active") {
    if (go->ActiveInHierarchy()) return true;
    error = go->ActiveSelf() ? "the object is hidden by a parent" : "the object is inactive";
    return false;
  }
  if (what == "text") {
    std::string text;
    if (!ReadText(*go, text)) {
      error = "the object shows no text";
      return false;
    }
    if (text == w[3]) return true;
    error = fmt::format("the text is \"{}\"", text);
    return false;
  }
  error = fmt::format("unknown expectation \"{}\"", what);
  return false;
}

}  // namespace gw
