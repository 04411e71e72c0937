#pragma once
// Controls: widgets the player presses, flips, drags, picks from or types into.
//
// Each control takes touches over its own rect (with or without a graphic of its own) and
// reacts only while it is live, `interactable`, and not locked by a CanvasGroup above it.
// Bindings set in the scene (EventList) and listeners added by code run on every change
// made by the player, by the UiDriver, or by the Set... operations below; assigning a
// field directly (as the scene loader does) changes it silently.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"

namespace gw {

class Graphic;
class Text;

// The tints of a control's graphic in its four states.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  ColorBlock colors;
  // The graphic the state tints apply to; none: the Graphic on the same object.
  Ref<Graphic> targetGraphic;

  // Enabled, interactable and not locked by a CanvasGroup.
  bool IsInteractable() const;
  // The tint for the control's state now: disabled, pressed, highlighted or normal.
  Color CurrentColor() const;
  // Makes this the selected control of the run.
  void Select();

  // A tap was let go over the control it started on.
  virtual void OnPointerClick() {}
  // The pointer is held on the control at `screenPoint` (pixels); `rect` is its screen rect.
  virtual void OnPointerDrag(Vec2 /*screenPoint*/, const Rect& /*rect*/) {}
};

class Button : public Selectable {
 public:
  EventList onClick;

  // Calls the click bindings, as a tap does; nothing happens unless the button is live
  // and interactable.
  void Press();
  void OnPointerClick() override { Press(); }
};

class Toggle : public Selectable {
 public:
  bool isOn = true;
  // Shown while on, hidden while off (a check mark).
  Ref<Graphic> graphic;
  EventList onValueChanged;  // with the new state

  void OnEnable() override;
  // Sets the state; a change calls the bindings.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick() override;
};

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  EventList onValueChanged;  // with the new value

  // Sets the value, kept within min..max (rounded with wholeNumbers); a change calls the
  // bindings.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // Where the value lies between min and max, 0..1.
  float NormalizedValue() const;
  void OnPointerDrag(Vec2 screenPoint, const Rect& rect) override;

 private:
  float Fit(float v) const;
};

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  int value = 0;
  // Shows the chosen option's text, when set.
  Ref<Text> captionText;
  EventList onValueChanged;  // with the new index

  void OnEnable() override;
  // Chooses an option, kept within the list; a change calls the bindings.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Writes the chosen option to the caption.
  void RefreshShownValue();

  // The list of options, drawn over the other widgets while expanded; the EventSystem takes
  // the pointer while it is (a tap on an option chooses it, a tap elsewhere closes it). One
  // list is open at a time; a control that cannot be used, or has no options, stays closed.
  void Show();
  void Hide();
  bool IsExpanded() const { return expanded_; }
  // Closes the list and chooses `index`, as a tap on that option (or a script's pick) does.
  void Choose(int index);
  void OnPointerClick() override { Show(); }
  void OnDisable() override { Hide(); }

 private:
  bool expanded_ = false;
};

class InputField : public Selectable {
 public:
  std::string text;
  // Shown greyed while the text is empty.
  std::string placeholder;
  // Most characters the text may hold; 0 for no limit.
  int characterLimit = 0;
  EventList onValueChanged;  // with the new text
  EventList onEndEdit;       // with the text, when editing ends

  // Replaces the text (cut to the limit); a change calls onValueChanged.
  void SetText(std::string newText);
  // Starts editing (the field becomes selected and takes typing).
  void ActivateInputField();
  // Ends editing, if it was going on, and calls onEndEdit.
  void DeactivateInputField();
  bool IsFocused() const { return focused_; }
  // While editing: adds typed text at the end (cut to the limit; letters that are not text,
  // such as a tab or a line break, are left out), and takes the last letter back.
  void AppendText(std::string_view typed);
  void DeleteLastLetter();
  void OnPointerClick() override { ActivateInputField(); }
  void OnDisable() override { DeactivateInputField(); }

 private:
  bool focused_ = false;
};

}  // namespace gw
