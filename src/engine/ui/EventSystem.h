#pragma once
// The UI's side of the pointer: which widgets lie under it, which control it presses,
// which control is selected, and the draw list the window paints.
//
// Every frame, right after input is polled, the pointer is hit-tested against the live
// widgets of the enabled canvases, topmost first. A press on a control that can be used
// selects it (a press anywhere else clears the selection); letting go over the same
// control clicks it (a button's bindings run, a toggle flips); holding a slider drags it.
// The keyboard's text goes to the input field being edited (the selected one, once tapped):
// Backspace takes its last letter back, Return ends the edit.
//
// Game code asks its run's: GetRun().Get<EventSystem>().IsPointerOverGameObject().

#include <optional>
#include <vector>

#include "engine/core/Run.h"
#include "engine/ui/RectTransform.h"

namespace gw {

class Canvas;
class Dropdown;
class Graphic;
class Input;
class Selectable;

// One widget as drawn: where, how faded, and what it is.
struct UiElement {
  GameObject* object = nullptr;
  Rect rect;                         // screen pixels
  float alpha = 1;                   // canvas groups above it, multiplied
  bool interactable = true;          // the canvas groups let its controls be used
  bool blocksRaycasts = true;        // the canvas groups let touches hit it
  Graphic* graphic = nullptr;        // live Graphic on the object, if any
  Selectable* selectable = nullptr;  // enabled control on the object, if any
};

// An expanded drop-down's list as drawn: a row per option, first option on top.
struct DropdownList {
  Dropdown* dropdown = nullptr;
  Rect control;            // the drop-down itself, screen pixels
  std::vector<Rect> rows;  // screen pixels
  int hovered = -1;        // the row under the pointer, -1 for none
};

// Where the list of `count` options of a drop-down at `control` goes on a screen of
// `screen` pixels: rows as tall and as wide as the control, below it, above it when there
// is no room below, and always inside the screen (rows shrink when even the whole height
// is too little).
std::vector<Rect> DropdownListRows(const Rect& control, int count, Vec2 screen);

class EventSystem final : public System {
 public:
  // The widgets of `run`'s world, on its screen (made by run.Get<EventSystem>()).
  explicit EventSystem(Run& run) : run_(run) {}

  // Every live widget (object with a Graphic or a control) of the enabled canvases, in
  // draw order: canvases by sorting order, then hierarchy order; later ones on top.
  std::vector<UiElement> DrawList() const;
  // The widgets that take a touch at `screenPoint`, topmost first.
  std::vector<UiElement> RaycastAll(Vec2 screenPoint) const;
  // True when the pointer is over a widget that takes touches.
  bool IsPointerOverGameObject() const;
  // The control a touch at `element` goes to: its own or its nearest ancestor's.
  static Selectable* HandlerOf(const UiElement& element);

  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  // Selects `object` (nullptr: nothing); an input field losing the selection ends editing.
  void SetSelectedGameObject(GameObject* object);
  // The control under the pointer, and the one being pressed, for state tints.
  Selectable* Hovered() const;
  Selectable* Pressed() const;

  // The expanded drop-down's list, if one is open and can still be used (shown, usable, and
  // not covered by a widget drawn over it since, such as a dialog).
  std::optional<DropdownList> ExpandedList() const;
  // Dropdown::Show calls this; an earlier open list closes.
  void SetExpandedDropdown(Dropdown* dropdown);

  // Live canvases (Canvas calls these).
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  void BeginFrame(Run& run) override;
  void SceneChanging(Run& run) override;

 private:
  Run& run_;
  std::vector<Canvas*> RootCanvases() const;
  // The keyboard's text, Backspace and Return reach the input field being edited.
  void TypeIntoSelected(const Input& input);
  // The pointer while a list is open: true when the list took it this frame.
  bool ListPointer();

  std::vector<Ref<Canvas>> canvases_;
  Ref<GameObject> selected_;
  Ref<Selectable> hovered_;
  Ref<Selectable> pressed_;
  Ref<Dropdown> expanded_;
  int listPressed_ = -1;  // the row a press on the open list went down on
};

}  // namespace gw
