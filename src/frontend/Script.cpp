#include "frontend/Script.h"

#include <fmt/format.h>

#include "engine/reflect/Registry.h"

namespace gw {

std::string ScriptError::ToString() const { return fmt::format("{}:{}: {}", file, line, message); }

bool SplitWords(std::string_view text, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    if (i >= text.size() || text[i] == '#') break;  // the rest of the line is a comment
    std::string word;
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        char c = text[i++];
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
    words.push_back(std::move(word));
  }
  return true;
}

namespace {

bool IsNumber(const std::string& s) {
  float f;
  return detail::ParseFloat(s, f);
}

}  // namespace

std::string CheckLine(const ScriptLine& l) {
  const auto& w = l.words;
  const std::string& op = w[0];
  auto count = [&](size_t lo, size_t hi, const char* usage) -> std::string {
    if (w.size() < lo || w.size() > hi) return fmt::format("usage: {}", usage);
    return {};
  };
  if (op == "wait") {
    if (auto e = count(2, 2, "wait SECONDS"); !e.empty()) return e;
    if (!IsNumber(w[1])) return "wait takes a number of seconds";
    return {};
  }
  if (op == "frames") {
    int n;
    if (w.size() != 2 || !detail::ParseInt(w[1], n) || n < 0) return "usage: frames N";
    return {};
  }
  if (op == "click") return count(2, 2, "click PATH");
  if (op == "key") return count(2, 2, "key NAME");
  if (op == "dump") return count(2, 2, "dump PATH");
  if (op == "capture") return count(2, 2, "capture NAME");
  if (op == "axis") {
    if (w.size() != 6 || w[4] != "for" || !IsNumber(w[3]) || !IsNumber(w[5]))
      return "usage: axis OBJECT AXIS VALUE for SECONDS";
    return {};
  }
  if (op == "drive") {
    constexpr const char* usage = "usage: drive PATH with JOYSTICK to X Z within R for SECONDS";
    if (w.size() != 11 || w[2] != "with" || w[4] != "to" || w[7] != "within" || w[9] != "for")
      return usage;
    for (size_t i : {5, 6, 8, 10})
      if (!IsNumber(w[i])) return fmt::format("drive: \"{}\" is not a number", w[i]);
    float r = 0, s = 0;
    detail::ParseFloat(w[8], r);
    detail::ParseFloat(w[10], s);
    if (!(r > 0)) return "drive: the distance R must be more than 0";
    if (!(s > 0)) return "drive: the time must be more than 0 seconds";
    return {};
  }
  if (op == "place") {
    if (w.size() < 5 || w.size() > 6) return "usage: place PATH x y z [yaw]";
    for (size_t i = 2; i < w.size(); ++i)
      if (!IsNumber(w[i])) return fmt::format("place: \"{}\" is not a number", w[i]);
    return {};
  }
  if (op == "expect") {
    if (w.size() < 2) return "usage: expect scene|active|inactive|text|stored|log ...";
    const std::string& what = w[1];
    if (what == "scene") return count(3, 3, "expect scene NAME");
    if (what == "active") return count(3, 3, "expect active PATH");
    if (what == "inactive") return count(3, 3, "expect inactive PATH");
    if (what == "text") return count(4, 4, "expect text PATH \"TEXT\"");
    if (what == "stored") return count(4, 4, "expect stored KEY VALUE");
    if (what == "log") return count(3, 3, "expect log \"TEXT\"");
    return fmt::format("unknown expectation \"{}\" (scene, active, inactive, text, stored, log)",
                       what);
  }
  return fmt::format("unknown command \"{}\"", op);
}

bool ParseScript(std::string_view text, const std::string& file, std::vector<ScriptLine>& lines,
                 std::vector<ScriptError>& errors) {
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    size_t first = raw.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || raw[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    ScriptLine l;
    l.file = file;
    l.line = number;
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

}  // namespace gw
