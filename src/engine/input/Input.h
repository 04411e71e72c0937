#pragma once
// Keys, the pointer, touches and named axes, as the game reads them once per frame.
//
// Input is a run service and a System: at the start of every frame (before anything else
// runs) it turns the events queued since the last frame into this frame's state, so a key
// reads "down" on exactly one frame, "held" from then on and "up" on the frame it is let
// go. Events come from the script / test driver (PressKey, PointerDown, ...) and, in the
// window, from the platform's event loop through the same queue.
//
// Screen positions are in pixels with the origin at the bottom-left corner, y up.
//
// Game code reads its run's input:
//   const Input& input = GetRun().Get<Input>();
//   if (input.GetKeyDown(Key::Escape)) ...
//   float dx = input.GetAxis("Mouse X");

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Run.h"
#include "engine/math/Math.h"

namespace gw {

// clang-format off
enum class Key {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Escape, Space, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Count
};
// clang-format on

// The key of a name, in any letter case, with or without spaces: "escape", "Escape" and
// "back" are the back key; "left alt" and "LeftAlt" the same key; "1" and "Alpha1" too.
std::optional<Key> KeyFromName(std::string_view name);
// The key's name as the game writes it ("escape", "left alt", "up", "1").
std::string_view KeyName(Key key);
// The key's KeyCode spelling ("Escape", "LeftAlt", "UpArrow", "Alpha1").
std::string_view KeyCodeName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position{};
  Vec2 deltaPosition{};
  TouchPhase phase = TouchPhase::Began;
};

class Input final : public System {
 public:
  // ---- what the game reads (this frame's state) ----
  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  // By name (see KeyFromName); an unknown name reads false and is logged once.
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;

  // Pointer buttons: 0 primary (also the first touch), 1 secondary, 2 middle.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 MousePosition() const;
  // Pointer movement this frame, in pixels.
  Vec2 MouseDelta() const;
  // Scroll wheel this frame (positive: away from the player).
  float MouseScrollDelta() const;

  // "Mouse X", "Mouse Y": pointer movement this frame in pixels x 0.1; "Mouse ScrollWheel".
  // Any other name reads the value a source set with SetAxis (0 until then). Keys move no
  // axis here: the bindings file gives them to the on-screen joysticks
  // (frontend/StickControls.h).
  float GetAxis(std::string_view name) const;

  // The text typed this frame (UTF-8), as the keyboard's layout makes it; empty when none. The
  // keys that edit (Backspace, Return) are read as keys.
  const std::string& InputString() const { return typed_; }

  int TouchCount() const;
  Touch GetTouch(int index) const;

  // ---- sources (the script driver now, the window later) ----
  // The key goes down in the next frame and up in the one after.
  void PressKey(Key key);
  // By name; false with a message for a name no key has.
  bool PressKey(std::string_view name, std::string& error);
  // The key goes down / up in the next frame and stays so until told otherwise.
  void KeyDown(Key key);
  void KeyUp(Key key);

  void MovePointer(Vec2 position);
  void PointerDown(Vec2 position, int button = 0);
  void PointerUp(int button = 0);
  void Scroll(float delta);

  // Touches by finger id; while no other finger is down, a touch also moves and presses
  // the pointer's primary button, so pointer code works on touch screens.
  void TouchDown(int fingerId, Vec2 position);
  void TouchMove(int fingerId, Vec2 position);
  void TouchUp(int fingerId);

  // Text typed in the next frame (appended to what is already queued for it).
  void TypeText(std::string_view utf8);

  // Holds a named axis at `value` until set again (on-screen sticks, scripts).
  void SetAxis(std::string_view name, float value);

  // Cursor lock: the window hides the cursor and keeps it in place while locked.
  void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
  bool CursorLocked() const { return cursorLocked_; }

  // Applies the queued events for frame `frame` (once; later calls in that frame do
  // nothing). The run calls it through BeginFrame; systems that read input in their own
  // BeginFrame call it first so the order of systems does not matter.
  void Poll(int frame);
  void BeginFrame(Run& run) override;

 private:
  enum class EventKind {
    KeyDown,
    KeyUp,
    Move,
    ButtonDown,
    ButtonUp,
    Scroll,
    TouchDown,
    TouchMove,
    TouchUp,
    Text
  };
  struct Event {
    EventKind kind;
    int delay;  // polls to wait before applying
    Key key = Key::None;
    int index = 0;  // pointer button or finger id
    Vec2 position{};
    float amount = 0;
    std::string text{};
  };
  struct Edge {
    bool held = false;
    int downFrame = -1;
    int upFrame = -1;
  };
  struct Finger {
    Touch touch;
    bool ended = false;
    bool movesPointer = false;
  };

  void Queue(Event e) { queue_.push_back(std::move(e)); }
  void Apply(const Event& e);
  void Press(Edge& edge);
  void Release(Edge& edge);
  bool Down(const Edge& e) const { return e.downFrame == frame_; }
  bool Up(const Edge& e) const { return e.upFrame == frame_; }
  const Edge* ButtonEdge(int button) const;
  std::optional<Key> Lookup(std::string_view name) const;

  std::vector<Event> queue_;
  int frame_ = -1;
  Edge keys_[static_cast<int>(Key::Count)];
  Edge buttons_[3];
  Vec2 pointer_{0, 0};
  Vec2 pointerDelta_{0, 0};
  float scroll_ = 0;
  std::string typed_;
  std::vector<Finger> fingers_;
  std::unordered_map<std::string, float> axes_;
  mutable std::unordered_map<std::string, bool> unknownKeysLogged_;
  bool cursorLocked_ = false;
};

}  // namespace gw
