// Controls and their bindings: what each change calls, with which argument.

#include "UiScene.h"
#include "engine/input/Input.h"

namespace gw::test {
namespace {

using Calls = std::vector<std::string>;

// The whole vector is compared, so the bindings must run once each and in list order; the listener
// is only counted.
TEST(Button, ClickRunsBindingsWithAndWithoutArgumentsThenListeners) {
  UiScene s;
  Button& b = s.AddButton("Start");
  b.onClick.bindings = {s.Call("Hit"), s.Call("Add", 3), s.Call("Say", std::string("go"))};
  int heard = 0;
  b.onClick.AddListener([&] { ++heard; });

  std::string why;
  // The driver writes its reason for refusing into why, so a failed click prints it. ASSERT stops
  // here because the checks below mean nothing without the click.
  ASSERT_TRUE(s.ui.Click(b.GetGameObject(), why)) << why;
  EXPECT_EQ(s.probe.calls, (Calls{"Hit()", "Add(3)", "Say(go)"}));
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(s.run.Get<EventSystem>().CurrentSelectedGameObject(), &b.GetGameObject());
}

TEST(Button, BindingToADestroyedTargetDoesNothing) {
  UiScene s;
  Button& b = s.AddButton("Start");
  b.onClick.bindings = {s.Call("Hit")};
  // s.probe refers to a component of this object, so nothing after this line may read it. The
  // binding still holds the object's handle, and the click must succeed with nobody to call.
  s.run.GetWorld().DestroyImmediate(s.probe.GetGameObject());
  std::string why;
  EXPECT_TRUE(s.ui.Click(b.GetGameObject(), why)) << why;
}

TEST(Toggle, ClickFlipsAndPassesTheNewStateUnlessTheBindingHasItsOwn) {
  UiScene s;
  GameObject& o = s.Widget("Sound", {0, 0});
  auto& check = s.Widget("Check", {0, 0}, {20, 20}, &o).AddComponent<Image>();
  auto& t = o.AddComponent<Toggle>();
  t.graphic = &check;
  // Flag has no argument of its own and receives the toggle's new state, while Add keeps its 7
  // whichever way the toggle flips. The toggle starts on, so the first click passes false.
  t.onValueChanged.bindings = {s.Call("Flag"), s.Call("Add", 7)};

  std::string why;
  ASSERT_TRUE(s.ui.Click(o, why)) << why;
  EXPECT_FALSE(t.isOn);
  EXPECT_EQ(check.ShownAlpha(), 0) << "the check mark hides while off";
  ASSERT_TRUE(s.ui.Click(o, why)) << why;
  EXPECT_EQ(s.probe.calls, (Calls{"Flag(false)", "Add(7)", "Flag(true)", "Add(7)"}));
  EXPECT_EQ(check.ShownAlpha(), 1);

  // Two clicks have brought the toggle back to on, so this adds no fifth call.
  t.SetIsOn(true);
  EXPECT_EQ(s.probe.calls.size(), 4u) << "setting the same state calls nothing";
}

TEST(Slider, ChangesStayInRangeAndCallBindingsWithTheValue) {
  UiScene s;
  GameObject& o = s.Widget("Music", {0, 0});
  auto& slider = o.AddComponent<Slider>();
  slider.minValue = -80;
  slider.maxValue = 0;
  // Range and start value are set before the binding and the listener are attached, so only the
  // changes made below are recorded.
  slider.value = -80;
  slider.onValueChanged.bindings = {s.Call("Amount")};
  int heard = 0;
  slider.onValueChanged.AddListener([&] { ++heard; });

  std::string why;
  ASSERT_TRUE(s.ui.SetSlider(o, -20.5f, why)) << why;
  // 15 lies above the maximum and is clamped to 0, which is what the binding receives.
  ASSERT_TRUE(s.ui.SetSlider(o, 15, why)) << why;
  ASSERT_TRUE(s.ui.SetSlider(o, 0, why)) << why;  // no change: no call
  EXPECT_EQ(s.probe.calls, (Calls{"Amount(-20.5)", "Amount(0)"}));
  EXPECT_EQ(heard, 2);
  // (0 - -80) / (0 - -80) = 1, the top of the range.
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1);

  slider.wholeNumbers = true;
  // With whole numbers on, -10.4 is rounded to -10.
  slider.SetValue(-10.4f);
  EXPECT_FLOAT_EQ(slider.value, -10);
}

TEST(Dropdown, PickCallsBindingsWithTheIndexAndShowsTheCaption) {
  UiScene s;
  GameObject& o = s.Widget("Quality", {0, 0});
  auto& caption = s.Widget("Label", {0, 0}, {100, 30}, &o).AddComponent<Text>();
  auto& d = o.AddComponent<Dropdown>();
  d.options = {"Simple", "Good", "Fantastic"};
  d.captionText = &caption;
  d.onValueChanged.bindings = {s.Call("Add")};

  std::string why;
  ASSERT_TRUE(s.ui.Pick(o, 2, why)) << why;
  EXPECT_EQ(caption.text, "Fantastic");
  // The driver refuses an index past the last entry, 2, and leaves the dropdown alone, so no call
  // is recorded for it.
  EXPECT_FALSE(s.ui.Pick(o, 3, why));
  EXPECT_EQ(why, "\"Quality\" has no entry 3 (3 entries)");
  // Set from code, an index out of range is clamped instead of refused: -5 becomes 0, which
  // differs from 2 and so calls the binding.
  d.SetValue(-5);
  EXPECT_EQ(d.value, 0);
  EXPECT_EQ(s.probe.calls, (Calls{"Add(2)", "Add(0)"}));
}

TEST(InputField, TypingChangesTheTextThenEndsTheEditWithIt) {
  UiScene s;
  GameObject& o = s.Widget("CompanyName", {0, 0});
  o.AddComponent<Image>();
  auto& field = o.AddComponent<InputField>();
  field.characterLimit = 5;
  field.onValueChanged.bindings = {s.Call("Hit")};
  field.onEndEdit.bindings = {s.Call("Say")};

  std::string why;
  // The text arrives as one change, so Hit runs once and not per letter. Cut to five letters it is
  // "Grüne", six bytes in UTF-8, and the end of the edit passes that cut text.
  ASSERT_TRUE(s.ui.Type(o, "Grüner Bau", why)) << why;
  EXPECT_EQ(field.text, "Grüne") << "the limit counts letters";
  EXPECT_EQ(s.probe.calls, (Calls{"Hit()", "Say(Grüne)"}));
  EXPECT_FALSE(field.IsFocused());

  // Editing also ends when another control takes the selection.
  field.ActivateInputField();
  // The edit is still open here; it is the selection of the other button that reports "Acme".
  field.SetText("Acme");
  s.AddButton("Ok", {0, -200}).Select();
  EXPECT_EQ(s.probe.calls.back(), "Say(Acme)");
}

// The keyboard, frame by frame: its text goes to the field a tap started editing and to no
// other; Backspace takes back a whole letter; Return ends the edit with what was typed.
TEST(InputField, TheKeyboardTypesIntoTheFieldBeingEditedOnly) {
  UiScene s;
  GameObject& a = s.Widget("Company", {0, 100});
  a.AddComponent<Image>();
  auto& company = a.AddComponent<InputField>();
  company.onEndEdit.bindings = {s.Call("Say")};
  GameObject& b = s.Widget("Driver", {0, -100});
  b.AddComponent<Image>();
  auto& driver = b.AddComponent<InputField>();
  Input& keys = s.run.Get<Input>();
  auto typed = [&](const char* text) {
    keys.TypeText(text);
    s.run.Frame();
  };
  // Runs two frames for a key where typed text gets one; the two Backspaces below each take back
  // one letter.
  auto key = [&](Key k) {
    keys.PressKey(k);
    s.run.Frames(2);
  };

  // This text is dropped, not saved up for the next field: after the tap, company holds only what
  // is typed from then on.
  typed("lost");  // nothing is being edited
  std::string why;
  ASSERT_TRUE(s.ui.Click(a, why)) << why;
  EXPECT_TRUE(company.IsFocused());
  typed("Jö\tx");  // a tab is no letter of a name
  EXPECT_EQ(company.text, "Jöx");
  // The first press takes the x, the second the ö.
  key(Key::Backspace);
  key(Key::Backspace);
  EXPECT_EQ(company.text, "J") << "the two bytes of ö go together";
  // Queued directly because typed would run a frame. Letter and Return then wait for the same
  // frame, and the letter must go in before the edit ends.
  keys.TypeText("o");
  key(Key::Return);  // the letter typed in the same frame is kept
  EXPECT_EQ(s.probe.calls, (Calls{"Say(Jo)"}));
  EXPECT_FALSE(company.IsFocused());
  typed("more");
  EXPECT_EQ(company.text, "Jo");
  EXPECT_EQ(driver.text, "");
}

}  // namespace
}  // namespace gw::test
