// Scene files: what a level author writes, what the loader builds, and how it reports mistakes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Run.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneManager.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Checks scene loading from the author's side: a test writes small YAML files into its own
// temporary directory, opens that directory and compares the result with the text. Most cases go
// through SceneManager, which finds a scene by its catalog name and builds it into the run's
// World; the nesting and file-name cases call ValidateSceneFile and need no World. Sensor and Door
// are sample components that must be in the global Registry before a scene can name them. The
// failure tests look at the error texts and also at what remains open after a refused load.
enum class Mode { Off, Slow, Fast };

// Registered as a record, not a class, so a scene writes it inline as a map without a type key, as
// in {index: 0, title: "First", start: [1, 0, 0]}. Keys may be left out, as {index: 7} does.
struct Level {
  int index = 0;
  std::string title;
  Vec3 start{};
};

// Carries fields of many kinds so one component can exercise the loader's conversions: scalars,
// enum, vectors, colour, refs, lists and bindings. The loader reaches only what the registration
// below names.
class Sensor : public Behaviour {
 public:
  // The default differs from the values the tests expect after loading (2, 4, 5 and 9), so a field
  // the loader skipped would show up as 1.
  int hits = 1;
  float delay = 0.5f;
  bool armed = false;
  std::string label;
  Mode mode = Mode::Off;
  Vec3 offset{};
  Quat turn = QuatIdentity;
  Color tint;
  // The three refs are written alike, as a path or "#id" of an object, and the field's type
  // decides what is bound: the object itself, its Transform, or its Sensor. An object without a
  // Sensor is an error for peer.
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<Sensor> peer;
  std::vector<Ref<GameObject>> markers;
  std::vector<Level> levels;
  EventList onDone;
  // calls and lastArg are not registered, so a scene file cannot set them. They change only when
  // Hit or Say runs, which makes them proof that a binding was invoked.
  int calls = 0;
  std::string lastArg;
  void Hit() { ++calls; }
  void Say(std::string s) { lastArg = std::move(s); }
};

// Opens another scene, by a field or by an operation's argument.
class Door : public Behaviour {
 public:
  // Holds a catalog name, not a file path. It is registered with SceneField, so a name missing
  // from the catalog is refused when the scene loads.
  std::string next;
  EventList onOpen;
  // Only records the name; no scene is opened here. What the tests need is the check of the
  // argument at load time.
  void Open(std::string scene) { next = std::move(scene); }
};

// The bool exists to run this lambda during static initialisation, before main starts the tests.
// The names given here are the ones scene files use and error messages print, so renaming one
// breaks the YAML and the expected texts below.
const bool registered = [] {
  Registry& r = Registry::Global();
  // The BadEnum case expects the values listed in this order: Off, Slow, Fast.
  r.Enum<Mode>("Mode", {{"Off", Mode::Off}, {"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
  r.Record<Level>("Level")
      .Field("index", &Level::index)
      .Field("title", &Level::title)
      .Field("start", &Level::start);
  // A field added to Sensor stays unknown to scene files until it is added here too; the loader
  // then answers as it does for "hitz".
  r.Class<Sensor>("Sensor")
      .Field("hits", &Sensor::hits)
      .Field("delay", &Sensor::delay)
      .Field("armed", &Sensor::armed)
      .Field("label", &Sensor::label)
      .Field("mode", &Sensor::mode)
      .Field("offset", &Sensor::offset)
      .Field("turn", &Sensor::turn)
      .Field("tint", &Sensor::tint)
      .Field("target", &Sensor::target)
      .Field("anchor", &Sensor::anchor)
      .Field("peer", &Sensor::peer)
      .Field("markers", &Sensor::markers)
      .Field("levels", &Sensor::levels)
      .Field("onDone", &Sensor::onDone)
      .Method("Hit", &Sensor::Hit)
      .Method("Say", &Sensor::Say);
  // SceneField and SceneMethod take a string like their plain counterparts, but the text is also
  // checked against the catalog. The two MistypedScene cases depend on this.
  r.Class<Door>("Door")
      .SceneField("next", &Door::next)
      .Field("onOpen", &Door::onOpen)
      .SceneMethod("Open", &Door::Open);
  return true;
}();

class SceneFileTest : public testing::Test {
 protected:
  // Runs before each test body, so every test starts with an empty scenes directory that holds
  // just the Rock template.
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised tests have a slash in their name. Left in, it would make a nested directory,
    // and TearDown would remove the inner one but leave its parent behind.
    std::replace(name.begin(), name.end(), '/', '_');
    // The process id and the test name together keep tests running at the same time in separate
    // processes out of each other's files.
    dir_ = fs::temp_directory_path() / ("gw-scene-" + std::to_string(::getpid()) + "-" + name);
    // A run that crashed never reached TearDown, and process ids are reused, so old files may
    // still lie here.
    fs::remove_all(dir_);
    // This has to come before the first Write, because an ofstream creates a file but not the
    // directories above it.
    fs::create_directories(dir_ / "scenes" / "templates");
    // Its values are picked to be overridden: hits is 2 and Dust is inactive, so an instance that
    // sets 9 and true can be told from the template. The paths "Dust" and "." are relative to the
    // template's root.
    Write("templates/Rock.yaml", R"(root:
  name: Rock
  tag: Rock
  components:
    - type: Sensor
      hits: 2
      target: Dust
      onDone: [{target: ., call: Hit}]
  children:
    - name: Dust
      active: false
)");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Replaces a file that already exists, which lets a test write a.yaml again in a loop. The
  // temporary stream closes at the end of the statement, so the text is on disk before the loader
  // reads it. The stream is not checked for failure.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(dir_ / "scenes" / file) << text;
  }

  // The argument is pasted in as raw YAML, so each line needs two spaces of indent and a newline
  // at its end. The first scene is fixed as A, which is why callers list an A even when they open
  // another scene.
  void Catalog(const std::string& scenes) {
    Write("catalog.yaml",
          "first: A\nscenes:\n" + scenes + "templates:\n  Rock: templates/Rock.yaml\n");
  }

  fs::path dir_;
};

// One scene covers the spellings an author may use, and the checks follow in the order of the
// file: the Controller's fields, the short component form, the template instance, then the
// bindings.
TEST_F(SceneFileTest, BuildsObjectsFieldsRefsTemplatesAndBindings) {
  Catalog("  A: a.yaml\n");
  Write("a.yaml", R"(scene: A
objects:
  - name: Canvas
    layer: UI
    children:
      - name: Panel
        id: panel
        active: false
  - name: Controller
    position: [1, 2, 3]
    rotation: [0, 90, 0]
    components:
      - type: Sensor
        hits: 4
        delay: 1.5
        armed: true
        label: "007"
        mode: Fast
        offset: [0, 1, 0]
        tint: "#ff000080"
        target: Canvas/Panel
        anchor: "#panel"
        peer: Rocks/Big
        markers: [Canvas, "#panel", null]
        levels:
          - {index: 0, title: "First", start: [1, 0, 0]}
          - {index: 1, title: "Second"}
        onDone:
          - {target: Controller, call: Sensor.Say, arg: done}
          - {target: Rocks/Big, call: Hit}
  - name: Short
    components:
      - Sensor: {hits: 5}
  - name: Rocks
    children:
      - template: Rock
        name: Big
        position: [5, 0, 0]
        set:
          ".": {Sensor: {hits: 9}}
          Dust: {active: true}
)");
  // The gw:: is needed inside a fixture: testing::Test has a member function called Run, and an
  // unqualified name would find that first.
  gw::Run run;
  SceneManager& sm = run.Get<SceneManager>();
  ASSERT_TRUE(sm.Open(dir_));
  ASSERT_TRUE(sm.LoadSceneNow("A"));
  EXPECT_EQ(sm.ActiveSceneName(), "A");
  World& w = run.GetWorld();
  GameObject* ctl = w.Find("Controller");
  ASSERT_NE(ctl, nullptr);
  Sensor* s = ctl->GetComponent<Sensor>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->hits, 4);
  EXPECT_FLOAT_EQ(s->delay, 1.5f);
  EXPECT_TRUE(s->armed);
  EXPECT_EQ(s->label, "007") << "quoted scalars stay texts";
  EXPECT_EQ(s->mode, Mode::Fast);
  // In "#ff000080" the last two digits are the alpha: hex 80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(ctl->GetTransform().EulerAngles().y, 90.0f, 1e-3);
  // Panel is inactive, yet both the path lookup and the refs to it must find it.
  GameObject* panel = w.FindPath("Canvas/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(s->target.Get(), panel);
  // The same object as target, reached by its id rather than its path; the field's type turns it
  // into the Transform.
  EXPECT_EQ(s->anchor.Get(), &panel->GetTransform());
  ASSERT_EQ(s->markers.size(), 3u);
  EXPECT_EQ(s->markers[1].Get(), panel);
  // A null in a list keeps its place, so there are three markers and the last is an unset ref, not
  // a dropped entry.
  EXPECT_FALSE(s->markers[2].WasSet());
  ASSERT_EQ(s->levels.size(), 2u);
  EXPECT_EQ(s->levels[0].title, "First");
  EXPECT_EQ(s->levels[0].start.x, 1.0f);
  EXPECT_EQ(w.Find("Short")->GetComponent<Sensor>()->hits, 5) << "the {Class: {fields}} spelling";

  GameObject* big = w.FindPath("Rocks/Big");
  ASSERT_NE(big, nullptr);
  // The instance gives no tag, so this one can only come from the template.
  EXPECT_EQ(big->Tag(), "Rock");
  Sensor* rock = big->GetComponent<Sensor>();
  EXPECT_EQ(rock->hits, 9) << "instance overrides win over the template";
  // Rocks/Big stands further down the file than the Controller that refers to it, so refs must not
  // depend on the order of the objects.
  EXPECT_EQ(s->peer.Get(), rock);
  EXPECT_EQ(rock->target.Get(), w.FindPath("Rocks/Big/Dust"))
      << "template refs are relative to the instance";
  EXPECT_TRUE(w.FindPath("Rocks/Big/Dust")->ActiveSelf());

  // Runs both bindings: Say on this sensor with the argument "done", and Hit on the rock, taking
  // its calls from 0 to 1. "Sensor.Say" names the class as well; a bare "Hit" is enough too.
  s->onDone.Invoke();
  EXPECT_EQ(s->lastArg, "done");
  EXPECT_EQ(rock->calls, 1);
  rock->onDone.Invoke();
  EXPECT_EQ(rock->calls, 2) << "a template binding to \".\" reaches the instance root";
}

// A ref written "@Rock" points to the template itself, which a script can then copy as often as it
// likes.
TEST_F(SceneFileTest, TemplatesAreCopiedWithInstantiate) {
  Catalog("  A: a.yaml\n");
  Write(
      "a.yaml",
      "objects:\n  - name: Spawner\n    components:\n      - {type: Sensor, target: \"@Rock\"}\n");
  gw::Run run;
  SceneManager& sm = run.Get<SceneManager>();
  ASSERT_TRUE(sm.Open(dir_));
  ASSERT_TRUE(sm.LoadSceneNow("A"));
  Sensor* s = run.GetWorld().Find("Spawner")->GetComponent<Sensor>();
  ASSERT_TRUE(s->target);
  EXPECT_FALSE(s->target->IsLive()) << "a template is not part of the scene";
  GameObject& copy = run.GetWorld().Instantiate(*s->target);
  EXPECT_EQ(copy.GetComponent<Sensor>()->hits, 2);
  // The copy's target must be the copy's own Dust. If the ref were copied unchanged, it would
  // still point into the template and the parent would be the template's root.
  EXPECT_EQ(copy.GetComponent<Sensor>()->target->GetTransform().Parent(), &copy.GetTransform());
}

// One row of the table below: a broken scene and the message it must give.
struct BadFile {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* yaml;
  const char* message;  // expected "line:column: text" fragment
  // GoogleTest finds this by argument-dependent lookup and prints the short name in its output in
  // place of the raw pointers.
  friend void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }
};

// SceneFileTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadScene : public SceneFileTest, public testing::WithParamInterface<BadFile> {};

// Opens a good scene first and then the broken one, so that a refused load can be seen to leave
// the open scene alone as well as to report the error.
TEST_P(BadScene, IsReportedWithLineAndColumnAndNotOpened) {
  Catalog("  A: good.yaml\n  Good: good.yaml\n  Bad: bad.yaml\n");
  Write("good.yaml", "objects:\n  - name: Keeper\n");
  Write("bad.yaml", GetParam().yaml);
  gw::Run run;
  // Added before the loads, since the message is logged during the failed one. Holding it by
  // shared_ptr keeps it readable here.
  auto cap = std::make_shared<CaptureSink>();
  run.GetLog().AddSink(cap);
  SceneManager& sm = run.Get<SceneManager>();
  ASSERT_TRUE(sm.Open(dir_));
  ASSERT_TRUE(sm.LoadSceneNow("Good"));
  EXPECT_FALSE(sm.LoadSceneNow("Bad"));
  EXPECT_EQ(sm.ActiveSceneName(), "Good");
  EXPECT_NE(run.GetWorld().Find("Keeper"), nullptr) << "the open scene stays";
  EXPECT_EQ(run.GetWorld().Roots().size(), 1u) << "nothing of the bad file is left";
  ASSERT_FALSE(sm.LastErrors().empty());
  std::string all;
  // Joined so that the expected text may be in any of the errors. The newline also matters: a row
  // whose message ends in one, as UnknownSceneFarFromAny does, proves that nothing such as a "did
  // you mean" hint follows.
  for (auto& e : sm.LastErrors()) all += e.ToString() + "\n";
  // Lines and columns count from 1. For an unknown key the place is the key, for a bad value the
  // value: in "        hits: lots" the key starts at column 9 and the value at 15, hence 5:15.
  EXPECT_NE(all.find("bad.yaml:" + std::string(GetParam().message)), std::string::npos) << all;
  EXPECT_TRUE(cap->Contains("Scene \"Bad\" couldn't be opened; staying in \"Good\""));
}

const BadFile kBadFiles[] = {
    {"UnknownComponent", "objects:\n  - name: A\n    components:\n      - type: Sensr\n",
     "4:15: unknown component \"Sensr\""},
    {"UnknownField",
     "objects:\n  - name: A\n    components:\n      - type: Sensor\n        hitz: 3\n",
     "5:9: Sensor has no field \"hitz\""},
    {"WrongKind",
     "objects:\n  - name: A\n    components:\n      - type: Sensor\n        hits: lots\n",
     "5:15: expected an integer, found \"lots\""},
    {"QuotedNumber",
     "objects:\n  - name: A\n    components:\n      - {type: Sensor, delay: \"1\"}\n",
     "4:31: expected a number, found \"1\""},
    {"BadEnum", "objects:\n  - name: A\n    components:\n      - {type: Sensor, mode: Medium}\n",
     "4:30: unknown Mode value \"Medium\" (one of: Off, Slow, Fast)"},
    {"DanglingRef",
     "objects:\n  - name: A\n    components:\n      - {type: Sensor, target: Nowhere/B}\n",
     "4:32: no root object is named \"Nowhere\""},
    {"MissingChild",
     "objects:\n  - name: A\n    components:\n      - {type: Sensor, target: A/B}\n",
     "4:32: \"A\" has no child named \"B\""},
    {"AmbiguousPath",
     "objects:\n  - name: A\n  - name: A\n  - name: C\n    components:\n      - {type: Sensor, "
     "target: A}\n",
     "6:32: path is ambiguous: two root objects are named \"A\""},
    {"MissingComponentOnRef",
     "objects:\n  - name: A\n  - name: B\n    components:\n      - {type: Sensor, peer: A}\n",
     "5:30: object \"A\" has no Sensor component"},
    {"UnknownOperation",
     "objects:\n  - name: A\n    components:\n      - type: Sensor\n        onDone: [{target: A, "
     "call: Explode}]\n",
     "5:27: no component of \"A\" has an operation \"Explode\""},
    {"UnknownObjectKey", "objects:\n  - name: A\n    colour: red\n",
     "3:5: unknown object key \"colour\""},
    {"DuplicateId", "objects:\n  - {name: A, id: x}\n  - {name: B, id: x}\n",
     "3:19: id \"x\" is used twice"},
    {"UnknownTemplate", "objects:\n  - template: Boulder\n", "2:5: unknown template \"Boulder\""},
    {"BadVector", "objects:\n  - name: A\n    position: [1, 2]\n", "3:15: expected [x, y, z]"},
    {"SyntaxError", "objects:\n  - name: [A\n", "3:1:"},
    {"NotAnObjectList", "objects: 3\n", "1:10: \"objects\" is a list of objects"},
    // A few bytes must not stand for an endless or huge tree.
    {"AliasToOpenMap", "objects:\n  - &a {name: A, children: [*a]}\n",
     "2:29: an alias (*name) to a list or map that contains it"},
    {"AliasBomb",
     "a: &a [x, x, x, x, x, x, x, x, x, x]\nb: &b [*a, *a, *a, *a, *a, *a, *a, *a, *a, *a]\n"
     "c: &c [*b, *b, *b, *b, *b, *b, *b, *b, *b, *b]\nd: &d [*c, *c, *c, *c, *c, *c, *c, *c, *c, "
     "*c]\n"
     "e: [*d, *d, *d, *d, *d, *d, *d, *d, *d, *d]\nobjects: []\n",
     "5:33: aliases (*name) repeat more than 100000 values in this file"},
    // A second key would silently replace the first one.
    {"SecondObjectList", "objects:\n  - name: A\nobjects:\n  - name: B\n",
     "3:1: key \"objects\" is written twice in this map (first at 1:1)"},
    {"DuplicateName", "objects:\n  - name: A\n    name: B\n", "3:5: key \"name\" is written twice"},
    {"DuplicateComponents", "objects:\n  - name: A\n    components: []\n    components: []\n",
     "4:5: key \"components\""},
    {"DuplicatePosition", "objects:\n  - {name: A, position: [0, 0, 0], position: [1, 0, 0]}\n",
     "2:36: key \"position\" is written twice in this map (first at 2:15)"},
    {"DuplicateField",
     "objects:\n  - name: A\n    components:\n      - {type: Sensor, hits: 1, hits: 2}\n",
     "4:33: key \"hits\" is written twice"},
    {"DuplicateSetPath",
     "objects:\n  - template: Rock\n    set: {Dust: {active: true}, Dust: {active: false}}\n",
     "3:33: key \"Dust\""},
    // A scene name that is not in the catalog would leave the player on the loading scene.
    {"MistypedSceneInBinding",
     "objects:\n  - name: A\n    components:\n      - type: Door\n        onOpen: [{target: A, "
     "call: Open, arg: Godo}]\n",
     "5:47: Open opens a scene: no scene of the catalog is named \"Godo\" (did you mean "
     "\"Good\"?)"},
    {"MistypedSceneInField",
     "objects:\n  - name: A\n    components:\n      - {type: Door, next: good}\n",
     "4:28: no scene of the catalog is named \"good\" (did you mean \"Good\"?)"},
    {"UnknownSceneFarFromAny",
     "objects:\n  - name: A\n    components:\n      - {type: Door, next: Elsewhere}\n",
     "4:28: no scene of the catalog is named \"Elsewhere\"\n"},
    // Documented ranges.
    {"ColourOutOfRange",
     "objects:\n  - name: A\n    components:\n      - {type: Sensor, tint: [1, 0.5, 255]}\n",
     "4:39: colour values lie in 0..1, found 255"},
    {"NegativeAlpha",
     "objects:\n  - name: A\n    components:\n      - {type: Sensor, tint: [1, 1, 1, -0.1]}\n",
     "4:40: colour values lie in 0..1, found -0.1"},
    {"AnchorOutOfRange",
     "objects:\n  - name: A\n    components:\n      - {type: RectTransform, anchorMax: [0.5, "
     "1.5]}\n",
     "4:48: anchorMax's y is 1.5, outside its range (from 0 to 1)"},
    {"RawBytesAreEscaped", "objects:\n  - name: A\n    \"bad\\x01\\x1b\": 1\n",
     "3:5: unknown object key \"bad\\x01\\x1b\""},
};

// Names each case after its row instead of its index, so one row can be run with a filter and
// keeps its name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(Table, BadScene, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The harmless side of the alias limits: "&legs" marks One's list and "*legs" uses it again, so
// Two gets both levels without writing them.
TEST_F(SceneFileTest, AnAliasRepeatsAValueWrittenBefore) {
  Catalog("  A: a.yaml\n");
  Write("a.yaml",
        "objects:\n  - {name: One, components: [{type: Sensor, levels: &legs [{index: 7}, {index: "
        "8}]}]}\n"
        "  - {name: Two, components: [{type: Sensor, levels: *legs}]}\n");
  gw::Run run;
  SceneManager& sm = run.Get<SceneManager>();
  ASSERT_TRUE(sm.Open(dir_));
  ASSERT_TRUE(sm.LoadSceneNow("A"));
  Sensor* two = run.GetWorld().Find("Two")->GetComponent<Sensor>();
  ASSERT_EQ(two->levels.size(), 2u);
  EXPECT_EQ(two->levels[1].index, 8);
}

// Tries both sides of the limit of 64 levels. The depth of 100000 shows that the parser stops with
// an error rather than following the brackets all the way down.
TEST_F(SceneFileTest, DeepNestingIsRefusedAsSuch) {
  SceneFiles files(dir_);
  for (int depth : {65, 100000}) {
    Write("deep.yaml", "objects: " + std::string(depth, '[') + std::string(depth, ']') + "\n");
    // deep.yaml has new text in each round, so a new SceneFiles makes sure nothing kept from the
    // previous round can answer.
    SceneFiles fresh(dir_);
    std::vector<SceneError> errors = ValidateSceneFile(fresh, "deep.yaml");
    ASSERT_EQ(errors.size(), 1u) << depth;
    EXPECT_NE(errors[0].ToString().find("deep.yaml:1:"), std::string::npos) << errors[0].ToString();
    EXPECT_NE(errors[0].message.find("nest deeper than 64 levels"), std::string::npos)
        << errors[0].message;
  }
  // The outer map is a level as well: 1 + 63 lists makes exactly 64, the deepest that is still
  // parsed. The file is wrong for another reason, as a list is no object, so an error is expected
  // but not the one about nesting.
  Write("ok.yaml", "objects: " + std::string(63, '[') + std::string(63, ']') + "\n");
  std::vector<SceneError> errors = ValidateSceneFile(files, "ok.yaml");
  ASSERT_FALSE(errors.empty()) << "parsed, then refused by the loader";
  EXPECT_EQ(errors[0].message.find("nest"), std::string::npos) << errors[0].message;
}

// Files that hold no object list at all still say which file they are.
TEST_F(SceneFileTest, EveryMessageNamesItsFile) {
  Write("empty.yaml", "");
  Write("comments.yaml", "# nothing here yet\n\n# still nothing\n");
  // A directory whose name looks like a scene file; opening a path and reading it can fail in
  // different ways.
  fs::create_directories(dir_ / "scenes" / "folder.yaml");
  // missing.yaml is deliberately never written.
  const std::pair<const char*, const char*> cases[] = {
      {"empty.yaml", "the file holds nothing"},
      {"comments.yaml", "the file holds nothing"},
      {"folder.yaml", "is a directory"},
      {"missing.yaml", "cannot read the file"},
  };
  for (auto& [file, what] : cases) {
    SceneFiles files(dir_);
    std::vector<SceneError> errors = ValidateSceneFile(files, file);
    ASSERT_EQ(errors.size(), 1u) << file;
    std::string text = errors[0].ToString();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The path is followed directly by a colon and a space: there is no line or column to give.
    EXPECT_EQ(text.rfind((dir_ / "scenes" / file).string() + ": ", 0), 0u) << text;
    EXPECT_NE(text.find(what), std::string::npos) << text;
  }
}

// A template that contains or refers to itself, directly or through others, is an error
// naming the chain: never a build without end.
TEST_F(SceneFileTest, TemplateCyclesAreErrorsNamingTheChain) {
  // The shortest cycle, a template whose own component refers to it.
  Write("templates/Self.yaml",
        "root:\n  name: Self\n  components:\n    - {type: Sensor, target: \"@Self\"}\n");
  // A cycle of three that mixes the two kinds of link: Ping refers to Pong, Pong contains Ball,
  // and Ball refers back to Ping. One ref in the chain is enough for the wording "refers to
  // itself".
  Write("templates/Ping.yaml",
        "root:\n  name: Ping\n  components:\n    - {type: Sensor, target: \"@Pong\"}\n");
  Write("templates/Pong.yaml", "root:\n  name: Pong\n  children:\n    - template: Ball\n");
  Write("templates/Ball.yaml",
        "root:\n  name: Ball\n  components:\n    - {type: Sensor, target: \"@Ping\"}\n");
  // A cycle made of children alone, which is reported as "contains itself".
  Write("templates/Nest.yaml", "root:\n  name: Nest\n  children:\n    - template: Egg\n");
  Write("templates/Egg.yaml", "root:\n  name: Egg\n  children:\n    - template: Nest\n");
  // Written in full because Catalog lists no template but Rock.
  Write("catalog.yaml",
        "first: A\nscenes:\n  A: a.yaml\ntemplates:\n  Self: templates/Self.yaml\n  Ping: "
        "templates/Ping.yaml\n"
        "  Pong: templates/Pong.yaml\n  Ball: templates/Ball.yaml\n  Nest: templates/Nest.yaml\n"
        "  Egg: templates/Egg.yaml\n");
  // Self is entered once through a ref and once as an instance, and both must name the same chain.
  const std::pair<const char*, const char*> cases[] = {
      {"objects:\n  - {name: A, components: [{type: Sensor, target: \"@Self\"}]}\n",
       "template \"Self\" refers to itself: Self -> Self"},
      {"objects:\n  - template: Self\n", "template \"Self\" refers to itself: Self -> Self"},
      {"objects:\n  - {name: A, components: [{type: Sensor, target: \"@Ping\"}]}\n",
       "template \"Ping\" refers to itself: Ping -> Pong -> Ball -> Ping"},
      {"objects:\n  - template: Nest\n", "template \"Nest\" contains itself: Nest -> Egg -> Nest"},
  };
  for (auto& [scene, chain] : cases) {
    Write("a.yaml", scene);
    // A new run for each case, so the World is empty beforehand and the check for zero roots means
    // that the failed build left nothing.
    gw::Run run;
    SceneManager& sm = run.Get<SceneManager>();
    ASSERT_TRUE(sm.Open(dir_));
    EXPECT_FALSE(sm.LoadSceneNow("A")) << scene;
    std::string all;
    for (auto& e : sm.LastErrors()) all += e.ToString() + "\n";
    EXPECT_NE(all.find(chain), std::string::npos) << all;
    EXPECT_EQ(run.GetWorld().Roots().size(), 0u);
    EXPECT_EQ(sm.Templates().building.size(), 0u) << "the chain is unwound";
  }
}

TEST_F(SceneFileTest, VariantsAreChosenByAStoredKeyWhenTheSceneOpens) {
  // Gameplay is one scene name with several files: the stored integer under "key" picks the
  // variant, and a value without a variant falls back to the default.
  Catalog(
      "  A: a.yaml\n  Gameplay:\n    key: ModeSelection\n    variants: {1: build.yaml, 3: "
      "farm.yaml}\n    default: build.yaml\n");
  Write("a.yaml", "objects: []\n");
  Write("build.yaml", "objects:\n  - name: Construction\n");
  Write("farm.yaml", "objects:\n  - name: Farming\n");
  gw::Run run;
  int mode = 3;
  SceneManager& sm = run.Get<SceneManager>();
  // Captures mode by reference, so the assignment further down is seen by the next load. Other
  // keys read as 0.
  sm.SetStoredIntReader([&](std::string_view key) { return key == "ModeSelection" ? mode : 0; });
  ASSERT_TRUE(sm.Open(dir_));
  ASSERT_TRUE(sm.LoadSceneNow("Gameplay"));
  EXPECT_NE(run.GetWorld().Find("Farming"), nullptr);
  mode = 7;  // no such variant: the default
  // Opening the scene that is already open reads the key again, so the choice is not fixed by the
  // first load.
  ASSERT_TRUE(sm.LoadSceneNow("Gameplay"));
  EXPECT_NE(run.GetWorld().Find("Construction"), nullptr);
  EXPECT_EQ(run.GetWorld().Find("Farming"), nullptr) << "one scene open at a time";
  EXPECT_FALSE(sm.LoadScene("gameplay")) << "names match exactly";
}

// Follows one background load through its stages: building over several frames, waiting at 0.9,
// and changing scenes once allowed.
TEST_F(SceneFileTest, BackgroundLoadReportsProgressAndActivatesWhenAllowed) {
  std::string many = "objects:\n";
  for (int i = 0; i < 300; ++i) many += "  - name: O" + std::to_string(i) + "\n";
  Catalog("  A: a.yaml\n  Big: big.yaml\n");
  Write("a.yaml", "objects:\n  - {name: Old, keep: false}\n  - {name: Kept, keep: true}\n");
  Write("big.yaml", many);
  gw::Run run;
  SceneManager& sm = run.Get<SceneManager>();
  ASSERT_TRUE(sm.Open(dir_));
  ASSERT_TRUE(sm.LoadSceneNow("A"));
  auto op = sm.LoadSceneAsync("Big");
  ASSERT_TRUE(op);
  // Set before the first frame runs; otherwise the load could finish and change scenes before the
  // test sees it wait.
  op->allowSceneActivation = false;
  std::vector<float> seen;
  // The limit of 20 frames keeps a stalled load from hanging the test; the check for 0.9 below
  // then fails instead.
  for (int i = 0; i < 20 && op->Progress() < 0.9f; ++i) {
    run.Frame();
    seen.push_back(op->Progress());
  }
  EXPECT_GT(seen.size(), 3u) << "300 objects take several frames";
  // Progress may stand still between frames but must not go back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  run.Frames(3);
  EXPECT_FALSE(op->IsDone()) << "held at 0.9 until activation is allowed";
  EXPECT_EQ(sm.ActiveSceneName(), "A");
  op->allowSceneActivation = true;
  // Everything is built by now, so a single frame must be enough to make the change.
  run.Frame();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(sm.ActiveSceneName(), "Big");
  EXPECT_EQ(run.GetWorld().Find("Old"), nullptr);
  EXPECT_NE(run.GetWorld().Find("Kept"), nullptr) << "kept objects survive the change";
  EXPECT_NE(run.GetWorld().Find("O299"), nullptr);
  // An unknown name gives a null handle straight away, not an operation that fails later, so
  // callers have to check the result.
  EXPECT_EQ(sm.LoadSceneAsync("Nope"), nullptr);
}

}  // namespace
}  // namespace gw
