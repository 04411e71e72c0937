/*
 * Turns queued key, pointer, touch and text events into per-frame state and answers the game's
 * reads from it. The source calls append events with a delay counted in polls; Poll picks out the
 * due ones, applies them in the order they came and stamps each press or release with the current
 * frame number. Reads of "down" and "up" compare that stamp with the frame, so nothing has to
 * clear them. Named axes skip the queue and change at once. Keys given by name go through one
 * table of folded spellings.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Log.h"

namespace gw {

namespace {

// One row ties a key to both of its spellings. A Key added to the enum needs a row here, or no
// name finds it and the two name functions give their "none" text for it.
struct KeyNames {
  Key key;
  std::string_view name;      // as the game writes it
  std::string_view codeName;  // the KeyCode spelling
};

// clang-format off
constexpr std::array kKeyNames = {
    KeyNames{Key::A, "a", "A"}, KeyNames{Key::B, "b", "B"}, KeyNames{Key::C, "c", "C"},
    KeyNames{Key::D, "d", "D"}, KeyNames{Key::E, "e", "E"}, KeyNames{Key::F, "f", "F"},
    KeyNames{Key::G, "g", "G"}, KeyNames{Key::H, "h", "H"}, KeyNames{Key::I, "i", "I"},
    KeyNames{Key::J, "j", "J"}, KeyNames{Key::K, "k", "K"}, KeyNames{Key::L, "l", "L"},
    KeyNames{Key::M, "m", "M"}, KeyNames{Key::N, "n", "N"}, KeyNames{Key::O, "o", "O"},
    KeyNames{Key::P, "p", "P"}, KeyNames{Key::Q, "q", "Q"}, KeyNames{Key::R, "r", "R"},
    KeyNames{Key::S, "s", "S"}, KeyNames{Key::T, "t", "T"}, KeyNames{Key::U, "u", "U"},
    KeyNames{Key::V, "v", "V"}, KeyNames{Key::W, "w", "W"}, KeyNames{Key::X, "x", "X"},
    KeyNames{Key::Y, "y", "Y"}, KeyNames{Key::Z, "z", "Z"}, KeyNames{Key::Alpha0, "0", "Alpha0"},
    KeyNames{Key::Alpha1, "1", "Alpha1"}, KeyNames{Key::Alpha2, "2", "Alpha2"},
    KeyNames{Key::Alpha3, "3", "Alpha3"}, KeyNames{Key::Alpha4, "4", "Alpha4"},
    KeyNames{Key::Alpha5, "5", "Alpha5"}, KeyNames{Key::Alpha6, "6", "Alpha6"},
    KeyNames{Key::Alpha7, "7", "Alpha7"}, KeyNames{Key::Alpha8, "8", "Alpha8"},
    KeyNames{Key::Alpha9, "9", "Alpha9"}, KeyNames{Key::F1, "f1", "F1"},
    KeyNames{Key::F2, "f2", "F2"}, KeyNames{Key::F3, "f3", "F3"}, KeyNames{Key::F4, "f4", "F4"},
    KeyNames{Key::F5, "f5", "F5"}, KeyNames{Key::F6, "f6", "F6"}, KeyNames{Key::F7, "f7", "F7"},
    KeyNames{Key::F8, "f8", "F8"}, KeyNames{Key::F9, "f9", "F9"}, KeyNames{Key::F10, "f10", "F10"},
    KeyNames{Key::F11, "f11", "F11"}, KeyNames{Key::F12, "f12", "F12"},
    KeyNames{Key::Escape, "escape", "Escape"}, KeyNames{Key::Space, "space", "Space"},
    KeyNames{Key::Return, "return", "Return"}, KeyNames{Key::Tab, "tab", "Tab"},
    KeyNames{Key::Backspace, "backspace", "Backspace"}, KeyNames{Key::Delete, "delete", "Delete"},
    KeyNames{Key::Insert, "insert", "Insert"}, KeyNames{Key::Home, "home", "Home"},
    KeyNames{Key::End, "end", "End"}, KeyNames{Key::PageUp, "page up", "PageUp"},
    KeyNames{Key::PageDown, "page down", "PageDown"}, KeyNames{Key::UpArrow, "up", "UpArrow"},
    KeyNames{Key::DownArrow, "down", "DownArrow"}, KeyNames{Key::LeftArrow, "left", "LeftArrow"},
    KeyNames{Key::RightArrow, "right", "RightArrow"},
    KeyNames{Key::LeftShift, "left shift", "LeftShift"},
    KeyNames{Key::RightShift, "right shift", "RightShift"},
    KeyNames{Key::LeftControl, "left ctrl", "LeftControl"},
    KeyNames{Key::RightControl, "right ctrl", "RightControl"},
    KeyNames{Key::LeftAlt, "left alt", "LeftAlt"}, KeyNames{Key::RightAlt, "right alt", "RightAlt"},
};
// clang-format on

// Lower case without spaces or underscores: "Left Alt", "left_alt" and "LeftAlt" meet.
std::string Fold(std::string_view name) {
  std::string out;
  // tolower needs a value in the range of unsigned char, so a negative char, such as a byte of
  // UTF-8 text, is converted first. "Page_Up" becomes "pageup".
  for (char c : name)
    if (c != ' ' && c != '_')
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

// Built on the first call and shared from then on. emplace keeps the first entry of a spelling, so
// "escape" and "Escape" fold into one, while "up" and "UpArrow" give two entries for the same key.
// The extra spellings are inserted without Fold, so they must be written already folded.
const std::unordered_map<std::string, Key>& KeysByFoldedName() {
  static const auto table = [] {
    std::unordered_map<std::string, Key> t;
    for (const KeyNames& k : kKeyNames) {
      t.emplace(Fold(k.name), k.key);
      t.emplace(Fold(k.codeName), k.key);
    }
    // Other spellings players and platforms use for the same keys.
    t.emplace("back", Key::Escape);
    t.emplace("esc", Key::Escape);
    t.emplace("enter", Key::Return);
    t.emplace("leftcontrol", Key::LeftControl);
    t.emplace("rightcontrol", Key::RightControl);
    return t;
  }();
  return table;
}

constexpr float kPointerAxisScale = 0.1f;

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  auto& table = KeysByFoldedName();
  auto it = table.find(Fold(name));
  if (it == table.end()) return std::nullopt;
  return it->second;
}

// The view points into a string literal of the table, so it stays valid for the whole program.
std::string_view KeyName(Key key) {
  for (const KeyNames& k : kKeyNames)
    if (k.key == key) return k.name;
  return "none";
}

std::string_view KeyCodeName(Key key) {
  // RegisterInputTypes passes each key after None through here to fill the KeyCode enum, so
  // changing a spelling changes what scene fields accept.
  for (const KeyNames& k : kKeyNames)
    if (k.key == key) return k.codeName;
  return "None";
}

// ---- reading -----------------------------------------------------------------------------

bool Input::GetKey(Key key) const { return key != Key::None && keys_[static_cast<int>(key)].held; }
bool Input::GetKeyDown(Key key) const {
  // True only while the stamp equals the current frame; holding the key does not renew it.
  return key != Key::None && Down(keys_[static_cast<int>(key)]);
}
bool Input::GetKeyUp(Key key) const { return key != Key::None && Up(keys_[static_cast<int>(key)]); }

std::optional<Key> Input::Lookup(std::string_view name) const {
  std::optional<Key> key = KeyFromName(name);
  if (!key) {
    // emplace reports whether the name was new, which limits the warning to one per spelling. The
    // name is stored unfolded, so "foo" and "Foo" are each logged once. The map is mutable because
    // reads are const.
    auto [it, first] = unknownKeysLogged_.emplace(std::string(name), true);
    if (first) Log::Warning("Input Key named: {} is unknown", name);
  }
  return key;
}

bool Input::GetKey(std::string_view name) const {
  auto key = Lookup(name);
  return key && GetKey(*key);
}
bool Input::GetKeyDown(std::string_view name) const {
  auto key = Lookup(name);
  return key && GetKeyDown(*key);
}
bool Input::GetKeyUp(std::string_view name) const {
  auto key = Lookup(name);
  return key && GetKeyUp(*key);
}

const Input::Edge* Input::ButtonEdge(int button) const {
  // A button outside 0 to 2 gives null, which the three readers below turn into false.
  return button >= 0 && button < 3 ? &buttons_[button] : nullptr;
}

bool Input::GetMouseButton(int button) const {
  const Edge* e = ButtonEdge(button);
  return e && e->held;
}
bool Input::GetMouseButtonDown(int button) const {
  const Edge* e = ButtonEdge(button);
  return e && Down(*e);
}
bool Input::GetMouseButtonUp(int button) const {
  const Edge* e = ButtonEdge(button);
  return e && Up(*e);
}
Vec2 Input::MousePosition() const { return pointer_; }
Vec2 Input::MouseDelta() const { return pointerDelta_; }
float Input::MouseScrollDelta() const { return scroll_; }

float Input::GetAxis(std::string_view name) const {
  // A value set for a pointer axis adds to the real movement: 20 pixels to the right with "Mouse
  // X" set to 0.5 reads 20 x 0.1 + 0.5 = 2.5.
  float set = 0;
  if (auto it = axes_.find(std::string(name)); it != axes_.end()) set = it->second;
  if (name == "Mouse X") return pointerDelta_.x * kPointerAxisScale + set;
  if (name == "Mouse Y") return pointerDelta_.y * kPointerAxisScale + set;
  if (name == "Mouse ScrollWheel") return scroll_ + set;
  return set;
}

int Input::TouchCount() const { return static_cast<int>(fingers_.size()); }

Touch Input::GetTouch(int index) const {
  // A bad index gives a default Touch, whose phase is Began. Indices shift when Poll drops ended
  // fingers, so follow a touch over several frames by its fingerId.
  if (index < 0 || index >= static_cast<int>(fingers_.size())) return {};
  return fingers_[static_cast<size_t>(index)].touch;
}

// ---- sources -----------------------------------------------------------------------------

void Input::PressKey(Key key) {
  if (key == Key::None) return;
  // A second press queued before the first one played goes down after it went up.
  int after = -1;
  // With nothing queued for the key, after stays -1 and the press gets delays 0 and 1. A second
  // press then finds 1 as the largest delay and gets 2 and 3, so the game sees two separate
  // presses.
  for (const Event& e : queue_)
    if (e.key == key) after = std::max(after, e.delay);
  Queue({EventKind::KeyDown, after + 1, key});
  Queue({EventKind::KeyUp, after + 2, key});
}

bool Input::PressKey(std::string_view name, std::string& error) {
  // Uses KeyFromName and not Lookup: an unknown name is reported through error instead of the log.
  // On success error is left as it was.
  std::optional<Key> key = KeyFromName(name);
  if (!key) {
    error = fmt::format("no key is named \"{}\"", name);
    return false;
  }
  PressKey(*key);
  return true;
}

void Input::KeyDown(Key key) { Queue({EventKind::KeyDown, 0, key}); }
void Input::KeyUp(Key key) { Queue({EventKind::KeyUp, 0, key}); }

void Input::MovePointer(Vec2 position) { Queue({EventKind::Move, 0, Key::None, 0, position}); }
void Input::PointerDown(Vec2 position, int button) {
  // The move is queued first, so the pointer is already in place when the button goes down.
  Queue({EventKind::Move, 0, Key::None, 0, position});
  Queue({EventKind::ButtonDown, 0, Key::None, button});
}
void Input::PointerUp(int button) { Queue({EventKind::ButtonUp, 0, Key::None, button}); }
void Input::Scroll(float delta) { Queue({EventKind::Scroll, 0, Key::None, 0, {}, delta}); }

void Input::TouchDown(int fingerId, Vec2 position) {
  Queue({EventKind::TouchDown, 0, Key::None, fingerId, position});
}
void Input::TouchMove(int fingerId, Vec2 position) {
  Queue({EventKind::TouchMove, 0, Key::None, fingerId, position});
}
void Input::TouchUp(int fingerId) { Queue({EventKind::TouchUp, 0, Key::None, fingerId}); }

void Input::TypeText(std::string_view utf8) {
  if (utf8.empty()) return;
  Event e{EventKind::Text, 0};
  // The text is copied because the caller's view may be gone by the time Poll applies the event.
  e.text = std::string(utf8);
  Queue(std::move(e));
}

// Not queued: the value is readable at once, even in the middle of a frame, and Poll never resets
// it.
void Input::SetAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }

// ---- polling -----------------------------------------------------------------------------

void Input::Press(Edge& edge) {
  // A repeated down must not renew downFrame, or a held key would read "down" again.
  if (edge.held) return;  // platform key repeat
  edge.held = true;
  edge.downFrame = frame_;
}

void Input::Release(Edge& edge) {
  // An up without a down before it leaves no stamp. When both arrive in one poll, the key reads
  // "down" and "up" on that frame but not held.
  if (!edge.held) return;
  edge.held = false;
  edge.upFrame = frame_;
}

void Input::Apply(const Event& e) {
  // Ended fingers are passed over, so an id can be used again in the same poll in which its last
  // touch ended.
  auto finger = [&](int id) -> Finger* {
    for (Finger& f : fingers_)
      if (f.touch.fingerId == id && !f.ended) return &f;
    return nullptr;
  };
  switch (e.kind) {
    case EventKind::KeyDown:
      // Key::None would land in slot 0, which the key readers refuse to read.
      Press(keys_[static_cast<int>(e.key)]);
      break;
    case EventKind::KeyUp:
      Release(keys_[static_cast<int>(e.key)]);
      break;
    case EventKind::Move:
      pointer_ = e.position;
      break;
    case EventKind::ButtonDown:
      if (e.index >= 0 && e.index < 3) Press(buttons_[e.index]);
      break;
    case EventKind::ButtonUp:
      if (e.index >= 0 && e.index < 3) Release(buttons_[e.index]);
      break;
    case EventKind::Scroll:
      scroll_ += e.amount;
      break;
    case EventKind::TouchDown: {
      if (finger(e.index)) break;
      // Tested before the new finger is added, which would otherwise count itself. The answer is
      // kept in movesPointer: a second finger does not take over the pointer when the first one
      // lifts.
      bool alone =
          std::none_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.ended; });
      fingers_.push_back({Touch{e.index, e.position, {}, TouchPhase::Began}, false, alone});
      if (alone) {
        pointer_ = e.position;
        Press(buttons_[0]);
      }
      break;
    }
    case EventKind::TouchMove:
      if (Finger* f = finger(e.index)) {
        // Adds up over the poll: moves from x 10 to 13 and then to 18 give 3 + 5 = 8.
        f->touch.deltaPosition += e.position - f->touch.position;
        f->touch.position = e.position;
        // A touch that begins and moves in one poll stays Began, so the game does not miss its
        // start.
        if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
        if (f->movesPointer) pointer_ = e.position;
      }
      break;
    case EventKind::TouchUp:
      if (Finger* f = finger(e.index)) {
        f->touch.phase = TouchPhase::Ended;
        // The finger stays in the list so that the game can read the Ended phase this frame; the
        // next Poll removes it.
        f->ended = true;
        if (f->movesPointer) Release(buttons_[0]);
      }
      break;
    case EventKind::Text:
      typed_ += e.text;
      break;
  }
}

void Input::Poll(int frame) {
  if (frame == frame_) return;
  frame_ = frame;
  // Taken before any event is applied, so the delta is the net movement: 100 to 110 to 105 gives
  // 5.
  const Vec2 start = pointer_;
  scroll_ = 0;
  typed_.clear();
  std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
  for (Finger& f : fingers_) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {0, 0};
  }
  // Applying may not queue more, but keep the loop safe if it ever does.
  std::vector<Event> due;
  std::vector<Event> later;
  // Splitting keeps the queue's order within each list, which paired events such as move and
  // button down depend on.
  for (Event& e : queue_) (e.delay <= 0 ? due : later).push_back(std::move(e));
  // A delay of 1 becomes 0 here and is due at the next poll.
  for (Event& e : later) --e.delay;
  queue_ = std::move(later);
  for (const Event& e : due) Apply(e);
  pointerDelta_ = pointer_ - start;
}

// Does nothing if another system has already polled this frame.
void Input::BeginFrame(Run& run) { Poll(run.GetTime().frameCount); }

}  // namespace gw
