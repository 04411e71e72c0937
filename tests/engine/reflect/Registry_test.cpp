// The registry: static operations reached by name like members, and fields declared with their
// unit and range.

#include "engine/reflect/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/core/World.h"

namespace gw {
namespace {

// Drives the registry through one test component, Spinner, which is registered by string name
// during static initialisation. Its static operations leave their trace in file-level variables,
// since such a call has no instance to look at, while member calls are counted on the component
// itself. The other tests take field descriptions from the same class record and use them to read
// an object ref and to load YAML values, with errors gathered by a small load context.
int staticCalls = 0;
// Holds only the latest argument, so the test passes a different number each time (7, then 3) to
// tell one call from the next.
int lastStaticArg = 0;

class Spinner : public Behaviour {
 public:
  float speed = 0;
  int turns = 0;
  Vec2 anchor{0, 0};
  Vec3 offset{0, 0, 0};
  Ref<GameObject> target;
  int memberCalls = 0;
  static void Reset() { ++staticCalls; }
  static void ResetTo(int v) { lastStaticArg = v; }
  void Poke() { ++memberCalls; }
};

// Initialising this constant runs the lambda, which puts the class in the global registry before a
// test here looks it up. The bool itself carries no information.
const bool registered = [] {
  // One static function is registered as both Reset and ResetNonStatic, so a call by either name
  // raises the same counter.
  Registry::Global()
      .Class<Spinner>("RegistryTestSpinner")
      .Field("speed", &Spinner::speed, FieldHint("degrees per frame").Range(-180, 180))
      .Field("turns", &Spinner::turns, FieldHint().AtLeast(0))
      .Field("anchor", &Spinner::anchor, FieldHint().Range(0, 1))
      .Field("offset", &Spinner::offset, FieldHint("metres").Range(-5, 5))
      .Field("target", &Spinner::target)
      .Method("Reset", &Spinner::Reset)
      .Method("ResetNonStatic", &Spinner::Reset)
      .Method("ResetTo", &Spinner::ResetTo)
      .Method("Poke", &Spinner::Poke);
  return true;
}();

TEST(StaticOperations, AreReachedByBindingsAndMessagesAndByTheClassNameAlone) {
  gw::Run run;
  GameObject& go = run.GetWorld().CreateGameObject("Spinner");
  Spinner& s = go.AddComponent<Spinner>();
  // The counter is shared by the whole file, so the test zeroes it instead of relying on what ran
  // before.
  staticCalls = 0;

  EventList onClick;
  onClick.bindings.push_back({&go, "", "ResetNonStatic", {}});
  // The argument is stored in the binding and reaches ResetTo when the event is invoked.
  onClick.bindings.push_back({&go, "RegistryTestSpinner", "ResetTo", Value(7)});
  onClick.Invoke();
  go.SendMessage("Reset");
  // One call came from the ResetNonStatic binding and one from the message; ResetTo leaves this
  // counter alone.
  EXPECT_EQ(staticCalls, 2);
  EXPECT_EQ(lastStaticArg, 7);

  const Registry& r = Registry::Global();
  EXPECT_TRUE(r.CallStatic("RegistryTestSpinner", "Reset"));
  EXPECT_TRUE(r.CallStatic("RegistryTestSpinner", "ResetTo", Value(3)));
  EXPECT_EQ(staticCalls, 3);
  EXPECT_EQ(lastStaticArg, 3);
  // A member operation needs its component; unknown names call nothing.
  EXPECT_FALSE(r.CallStatic("RegistryTestSpinner", "Poke"));
  EXPECT_FALSE(r.CallStatic("RegistryTestSpinner", "Nope"));
  EXPECT_FALSE(r.CallStatic("NoSuchClass", "Reset"));
  // A live Spinner exists, yet the refused Poke must not have been run on it.
  EXPECT_EQ(s.memberCalls, 0);
}

// Another folder's component read by field name: the object an object field holds, nothing for
// a field of another kind or a target that is gone.
TEST(ObjectFields, AreReadByNameUntilTheirObjectIsGone) {
  gw::Run run;
  GameObject& target = run.GetWorld().CreateGameObject("Target");
  Spinner& s = run.GetWorld().CreateGameObject("Spinner").AddComponent<Spinner>();
  const Component* owner = &s;  // class fields are read through the component
  const ClassInfo& info = s.Class();
  EXPECT_EQ(info.FindField("target")->ObjectIn(owner), nullptr);
  s.target = &target;
  EXPECT_EQ(info.FindField("target")->ObjectIn(owner), &target);
  EXPECT_EQ(info.FindField("speed")->ObjectIn(owner), nullptr);
  // The ref is not cleared by hand: the same field that just gave the target must read as empty
  // straight after the destruction, with no frame in between.
  run.GetWorld().DestroyImmediate(target);
  EXPECT_EQ(info.FindField("target")->ObjectIn(owner), nullptr);
}

// Collects the errors a field load reports.
struct Errors final : LoadContext {
  // Messages and marks grow together, one entry each per error, so the same index in both
  // describes one error.
  std::vector<std::string> messages;
  std::vector<Mark> marks;
  void Error(Node at, std::string message) override {
    messages.push_back(std::move(message));
    marks.push_back(at.GetMark());
  }
  // Numbers and vectors load without resolving objects or deferring work, so both hooks can stay
  // empty for the fields tested here.
  void ResolveObject(Node, std::function<bool(GameObject&, std::string&)>) override {}
  void Later(std::function<void()>) override {}
};

// Scalars and each number of a vector, against one range: the error stands at the number.
TEST(FieldHints, AValueOutsideTheRangeIsAnErrorAtItsPlaceNamingTheUnit) {
  const ClassInfo& info = ClassOf<Spinner>();
  struct Case {
    const char* field;
    const char* yaml;
    const char* error;  // empty: accepted
    int column = 8;     // where "value: " ends
  };
  // Both ends of a range are accepted: 180 and -180 pass, 180.5 does not. In "[0.5, 1.5]" the
  // bracket is at column 8, so the second number starts at 14.
  for (const Case& c : {
           Case{"speed", "180", ""},
           Case{"speed", "-180", ""},
           Case{"speed", "180.5",
                "speed is 180.5 degrees per frame, outside its range (from -180 to 180)"},
           Case{"speed", "fast",
                "expected a number, found \"fast\" (speed is in degrees per frame)"},
           Case{"turns", "-1", "turns is -1, outside its range (at least 0)"},
           Case{"turns", "12", ""},
           Case{"anchor", "[0, 1]", ""},
           Case{"anchor", "[0.5, 1.5]", "anchor's y is 1.5, outside its range (from 0 to 1)", 14},
           Case{"anchor", "[-0.1, 0]", "anchor's x is -0.1, outside its range (from 0 to 1)", 9},
           Case{"offset", "[5, -5, 0]", ""},
           Case{"offset", "[0, 0, -6]", "offset's z is -6 metres, outside its range (from -5 to 5)",
                15},
           Case{"offset", "[1, x, 0]", "expected a number, found \"x\" (offset is in metres)", 12},
           Case{"anchor", "0.5", "expected [x, y], found \"0.5\""},
       }) {
    Document doc;
    std::string parseError;
    Mark at;
    ASSERT_TRUE(doc.Parse(std::string("value: ") + c.yaml, parseError, at));
    Spinner s;
    Errors errors;
    info.FindField(c.field)->Load(static_cast<Component*>(&s), doc.Root().Get("value"), errors);
    if (*c.error == 0) {
      EXPECT_TRUE(errors.messages.empty()) << c.field << " " << c.yaml << ": "
                                           << (errors.messages.empty() ? "" : errors.messages[0]);
      continue;
    }
    // Stops the test unless there is exactly one error, because the lines below index the first
    // entry.
    ASSERT_EQ(errors.messages.size(), 1u) << c.field << " " << c.yaml;
    EXPECT_EQ(errors.messages[0], c.error);
    EXPECT_EQ(errors.marks[0].line, 1);
    EXPECT_EQ(errors.marks[0].column, c.column) << c.field << " " << c.yaml;
  }
}

}  // namespace
}  // namespace gw
