// The lifecycle, activation, refs, calls by name and sequences of the core runtime.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Run.h"
#include "engine/reflect/Registry.h"

namespace gw {
namespace {

// Probe's callbacks write lines such as "A.Awake" through Note into the Journal that is alive, and
// the lifecycle tests compare those lines with the order they expect. The Journal sets this shared
// pointer and clears it again, so a test declares it before its Run: the Run is then torn down
// first, while the pointer still leads to live lines. The remaining tests have no Journal and read
// counters, refs and lookups instead, stepping virtual time by frames or seconds.
std::vector<std::string>* journal = nullptr;

// Does nothing without a Journal, so Probe also serves the tests that do not follow callbacks.
void Note(const Component& c, const std::string& what) {
  if (journal) journal->push_back(c.Name() + "." + what);
}

class Probe : public Behaviour {
 public:
  // Raised by one in Tick and by the argument in Add, so one number shows calls by name with and
  // without a value.
  int ticks = 0;
  Ref<GameObject> other;
  void Awake() override { Note(*this, "Awake"); }
  void OnEnable() override { Note(*this, "OnEnable"); }
  void Start() override { Note(*this, "Start"); }
  void FixedUpdate() override { Note(*this, "FixedUpdate"); }
  void Update() override { Note(*this, "Update"); }
  void LateUpdate() override { Note(*this, "LateUpdate"); }
  void OnDisable() override { Note(*this, "OnDisable"); }
  void OnDestroy() override { Note(*this, "OnDestroy"); }
  void Tick() {
    ++ticks;
    Note(*this, "Tick");
  }
  void Add(int n) { ticks += n; }
};

class Quiet : public Behaviour {};

struct Journal {
  std::vector<std::string> lines;
  Journal() { journal = &lines; }
  ~Journal() { journal = nullptr; }
  // Hands over the lines and leaves the list empty, so each check sees only what happened since
  // the last Take.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Invoke and SendMessage find Tick and Add by these names.
const bool registered = [] {
  Registry::Global()
      .Class<Probe>("Probe")
      .Field("ticks", &Probe::ticks)
      .Field("other", &Probe::other)
      .Method("Tick", &Probe::Tick)
      .Method("Add", &Probe::Add);
  Registry::Global().Class<Quiet>("Quiet");
  return true;
}();

using Lines = std::vector<std::string>;

TEST(Lifecycle, FirstFrameRunsAwakeEnableStartThenTheFramePhases) {
  Journal j;
  gw::Run run;
  GameObject& go = run.GetWorld().CreateGameObject("A");
  go.AddComponent<Probe>();
  EXPECT_EQ(j.Take(), (Lines{"A.Awake", "A.OnEnable"}));
  // At 60 fps the first frame owes no fixed step (1/60 < 0.02); the second owes one.
  run.Frame();
  EXPECT_EQ(j.Take(), (Lines{"A.Start", "A.Update", "A.LateUpdate"}));
  run.Frame();
  EXPECT_EQ(j.Take(), (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
  run.GetWorld().Destroy(go);
  EXPECT_TRUE(j.Take().empty()) << "destroy waits for the end of the frame";
  // The second frame left 2/60 - 0.02 = 0.0133 s over; with this frame's 0.0167 s that makes 0.03
  // s, so one fixed step is owed again. The object runs through all phases before it is taken
  // down.
  run.Frame();
  EXPECT_EQ(j.Take(),
            (Lines{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST(Lifecycle, UpdatesBeginAfterStartWhicheverWayTheComponentCameBack) {
  // Whether a listed component has started is kept in the update lists, so every way of
  // leaving and rejoining them must carry it: switched off and on before starting, after
  // starting, and with the lists compacted in between.
  Journal j;
  gw::Run run;
  World& w = run.GetWorld();
  Probe& before = w.CreateGameObject("B").AddComponent<Probe>();
  Probe& after = w.CreateGameObject("C").AddComponent<Probe>();
  w.CreateGameObject("Gone").AddComponent<Probe>().SetEnabled(false);  // leaves a hole
  // Switching off and on puts B behind C in the update lists, hence C.Update before B.Update
  // below. The Start order is not affected: B still starts first.
  before.SetEnabled(false);
  before.SetEnabled(true);
  j.Take();
  run.Frame();
  EXPECT_EQ(j.Take(),
            (Lines{"B.Start", "C.Start", "C.Update", "B.Update", "C.LateUpdate", "B.LateUpdate"}));
  // Now C goes to the back, which restores B before C. Neither gets a second Start.
  after.SetEnabled(false);
  after.SetEnabled(true);
  // Drops the OnDisable and OnEnable lines of the switching above.
  j.Take();
  run.Frame();
  EXPECT_EQ(j.Take(), (Lines{"B.FixedUpdate", "C.FixedUpdate", "B.Update", "C.Update",
                             "B.LateUpdate", "C.LateUpdate"}));
}

TEST(Lifecycle, ActivationCascadesThroughChildrenAndAwakeRunsOnce) {
  Journal j;
  gw::Run run;
  World& w = run.GetWorld();
  GameObject& parent = w.CreateGameObject("P");
  GameObject& child = w.CreateGameObject("C", &parent.GetTransform());
  // Hidden before the Probe is added, so its Awake has to wait for the parent.
  parent.SetActive(false);
  child.AddComponent<Probe>();
  EXPECT_TRUE(j.Take().empty()) << "an inactive hierarchy does not wake its components";
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());

  parent.SetActive(true);
  EXPECT_EQ(j.Take(), (Lines{"C.Awake", "C.OnEnable"}));
  // The second time round brings only OnDisable and OnEnable; Awake was spent on the first
  // activation.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(j.Take(), (Lines{"C.OnDisable", "C.OnEnable"}));

  child.GetComponent<Probe>()->SetEnabled(false);
  EXPECT_EQ(j.Take(), (Lines{"C.OnDisable"}));
  run.Frame();
  EXPECT_TRUE(j.Take().empty()) << "a disabled component gets no Start or Update";
  child.GetComponent<Probe>()->SetEnabled(true);
  // The Start held back while disabled comes now, ahead of the fixed step that this second frame
  // owes.
  run.Frame();
  EXPECT_EQ(j.Take(),
            (Lines{"C.OnEnable", "C.Start", "C.FixedUpdate", "C.Update", "C.LateUpdate"}));
}

TEST(Lifecycle, ReparentingUnderAnInactiveObjectDeactivates) {
  Journal j;
  gw::Run run;
  World& w = run.GetWorld();
  GameObject& hidden = w.CreateGameObject("Hidden");
  hidden.SetActive(false);
  GameObject& go = w.CreateGameObject("Go");
  go.AddComponent<Probe>();
  j.Take();
  // The move itself deactivates: OnDisable is in the journal without a frame having run.
  go.GetTransform().SetParent(&hidden.GetTransform());
  EXPECT_FALSE(go.ActiveInHierarchy());
  EXPECT_EQ(j.Take(), (Lines{"Go.OnDisable"}));
  EXPECT_EQ(w.Find("Go"), nullptr) << "lookups by name find active objects only";
  // A path, unlike a name, also reaches inactive objects.
  EXPECT_EQ(w.FindPath("Hidden/Go"), &go);
}

TEST(Refs, ReadEmptyOnceTheTargetIsDestroyedAndSlotsAreReused) {
  gw::Run run;
  World& w = run.GetWorld();
  GameObject& rock = w.CreateGameObject("Rock");
  Probe& p = rock.AddComponent<Probe>();
  Ref<GameObject> ro(&rock);
  Ref<Probe> rp(&p);
  // Destroying the object takes its components along, so the ref to the Probe empties too.
  w.DestroyImmediate(rock);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rp);
  // Tells a ref whose target is gone from one that was never set.
  EXPECT_TRUE(ro.WasSet());
  // The freed slots go to new objects; the old refs must not see them.
  GameObject& next = w.CreateGameObject("Next");
  next.AddComponent<Probe>();
  EXPECT_EQ(ro.Get(), nullptr);
  EXPECT_EQ(rp.Get(), nullptr);
}

TEST(Lookups, ByNameTagAndComponentFollowSceneOrder) {
  gw::Run run;
  World& w = run.GetWorld();
  GameObject& a = w.CreateGameObject("Same");
  GameObject& b = w.CreateGameObject("Same");
  a.SetTag("ColOne");
  b.SetTag("ColOne");
  GameObject& kid = w.CreateGameObject("Kid", &b.GetTransform());
  kid.AddComponent<Probe>();
  EXPECT_EQ(w.Find("Same"), &a);
  // With the first "Same" inactive, lookups by name and by tag pass on to the second, and the tag
  // count falls to 1.
  a.SetActive(false);
  EXPECT_EQ(w.Find("Same"), &b);
  EXPECT_EQ(w.FindWithTag("ColOne"), &b);
  EXPECT_EQ(w.FindGameObjectsWithTag("ColOne").size(), 1u);
  EXPECT_NE(b.GetComponentInChildren<Probe>(), nullptr);
  // The Probe sits on the child; GetComponent looks at the object itself only.
  EXPECT_EQ(b.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(w.FindObjectOfType<Probe>(), kid.GetComponent<Probe>());
}

TEST(Invoke, RunsInScaledTimeAndCanBeCancelled) {
  gw::Run run;  // 60 fps virtual clock
  World& w = run.GetWorld();
  Probe& p = w.CreateGameObject("P").AddComponent<Probe>();
  run.GetTime().timeScale = 0.01f;
  p.Invoke("Tick", 0.5f);
  EXPECT_TRUE(p.IsInvoking("Tick"));
  run.PlayFor(10.0);  // 0.1 s of game time
  EXPECT_EQ(p.ticks, 0);
  run.GetTime().timeScale = 1.0f;
  // 0.1 s of game time has passed already; 0.45 s more makes 0.55 s, past the 0.5 s delay.
  run.PlayFor(0.45);
  EXPECT_EQ(p.ticks, 1);
  EXPECT_FALSE(p.IsInvoking("Tick"));

  p.InvokeRepeating("Tick", 0.1f, 0.25f);
  run.PlayFor(1.0);  // fires at 0.1, 0.35, 0.6, 0.85
  // The four repeats come on top of the earlier single call. The next would be due at 1.1 s, and
  // the cancel below removes it.
  EXPECT_EQ(p.ticks, 5);
  p.CancelInvoke("Tick");
  run.PlayFor(1.0);
  EXPECT_EQ(p.ticks, 5);
}

TEST(Invoke, UnknownOperationIsLoggedAndMessagesReachEveryComponent) {
  gw::Run run;
  auto cap = std::make_shared<CaptureSink>();
  run.GetLog().AddSink(cap);
  GameObject& go = run.GetWorld().CreateGameObject("P");
  Probe& a = go.AddComponent<Probe>();
  Probe& b = go.AddComponent<Probe>();
  a.Invoke("Nope", 1);
  // Logged by the Invoke call itself, not when the one second delay is over.
  EXPECT_TRUE(cap->Contains("Trying to Invoke method: Probe.Nope couldn't be called."));
  go.SendMessage("Add", 3);
  // Both Probes on the object receive the message: 3 + 3.
  EXPECT_EQ(a.ticks + b.ticks, 6);
  go.SendMessage("Missing");
  EXPECT_FALSE(cap->Contains("has no receiver"));
  // The last argument asks for a complaint when nobody takes the message; without it the call
  // above stayed silent.
  go.SendMessage("Missing", {}, true);
  EXPECT_TRUE(cap->Contains("SendMessage Missing has no receiver!"));
}

class Stepper : public Behaviour {
 public:
  std::vector<std::string> seen;
  bool gate = false;
  // Goes through each kind of wait in turn and adds a line after each, so the last line of seen
  // tells where the sequence stands.
  Sequence Play() {
    seen.push_back("begin");
    co_await Wait{1.0f};
    seen.push_back("waited");
    co_await NextFrame{};
    seen.push_back("frame");
    co_await Until{[this] { return gate; }};
    seen.push_back("gate");
    // Play goes on only when Child has run to its end, which puts "child" before "end".
    co_await Child();
    seen.push_back("end");
  }
  Sequence Child() {
    co_await Wait{0.5f};
    seen.push_back("child");
  }
};

TEST(Sequences, WaitInScaledTimeAndStopWithTheirObject) {
  gw::Run run;
  World& w = run.GetWorld();
  GameObject& go = w.CreateGameObject("S");
  Stepper& s = go.AddComponent<Stepper>();
  s.StartSequence(s.Play());
  EXPECT_EQ(s.seen, (Lines{"begin"})) << "runs at once up to its first wait";
  run.GetTime().timeScale = 0.01f;
  run.PlayFor(50.0);  // half a second of game time
  EXPECT_EQ(s.seen.size(), 1u);
  // 101 s at a scale of 0.01 are 1.01 s of game time, past the 1 s wait. That point comes about a
  // second before this call ends, which leaves frames enough for NextFrame too; the sequence then
  // stops at the closed gate.
  run.PlayFor(51.0);
  EXPECT_EQ(s.seen.back(), "frame");
  run.GetTime().timeScale = 1.0f;
  run.Frames(3);
  EXPECT_EQ(s.seen.back(), "frame");
  s.gate = true;
  run.Frame();
  EXPECT_EQ(s.seen.back(), "gate");
  // Covers Child's 0.5 s wait.
  run.PlayFor(0.6);
  EXPECT_EQ(s.seen, (Lines{"begin", "waited", "frame", "gate", "child", "end"}));

  s.seen.clear();
  s.gate = false;
  s.StartSequence(s.Play());
  // Off and on again without a frame between: coming back does not resume what was stopped, so
  // nothing follows "begin".
  go.SetActive(false);
  go.SetActive(true);
  run.PlayFor(2.0);
  EXPECT_EQ(s.seen, (Lines{"begin"})) << "deactivation stops the sequence for good";
  EXPECT_EQ(w.Sequences().Running(), 0u);
}

TEST(Instantiate, CopiesFieldsAndRemapsRefsInsideTheSubtree) {
  gw::Run run;
  World& w = run.GetWorld();
  GameObject& outside = w.CreateGameObject("Outside");
  GameObject& root = w.CreateGameObject("Rock");
  GameObject& dust = w.CreateGameObject("Dust", &root.GetTransform());
  dust.SetActive(false);
  Probe& p = root.AddComponent<Probe>();
  p.ticks = 7;
  // This ref points inside the subtree being copied, q's below points outside it; the two must
  // come out differently.
  p.other = Ref<GameObject>(&dust);
  Probe& q = dust.AddComponent<Probe>();
  q.other = Ref<GameObject>(&outside);
  root.GetTransform().SetPosition({1, 2, 3});

  GameObject& copy = w.Instantiate(root);
  EXPECT_EQ(copy.Name(), "Rock(Clone)");
  Probe* cp = copy.GetComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->ticks, 7);
  GameObject* copiedDust =
      copy.GetTransform().GetChild(0) ? &copy.GetTransform().GetChild(0)->GetGameObject() : nullptr;
  ASSERT_NE(copiedDust, nullptr);
  EXPECT_EQ(cp->other.Get(), copiedDust) << "a ref inside the copy points at the copy";
  // The child's own inactive state is copied along.
  EXPECT_FALSE(copiedDust->ActiveSelf());
  EXPECT_EQ(copiedDust->GetComponent<Probe>()->other.Get(), &outside) << "a ref outside stays";
  EXPECT_EQ(copy.GetTransform().Position(), (Vec3{1, 2, 3}));
}

TEST(Destroy, DelayedDestroyUsesGameTime) {
  gw::Run run;
  World& w = run.GetWorld();
  // Held as a Ref because it is read after the object is gone.
  Ref<GameObject> go(&w.CreateGameObject("Bomb"));
  w.Destroy(*go, 1.0f);
  run.PlayFor(0.9);
  EXPECT_TRUE(go);
  // 0.9 s was short of the delay; this brings the total to 1.1 s.
  run.PlayFor(0.2);
  EXPECT_FALSE(go);
}

TEST(Transform, EulerAnglesStayInRangeAndReparentingKeepsTheWorldPose) {
  gw::Run run;
  World& w = run.GetWorld();
  GameObject& a = w.CreateGameObject("A");
  GameObject& b = w.CreateGameObject("B");
  a.GetTransform().SetPosition({10, 0, 0});
  a.GetTransform().SetEulerAngles({0, 90, 0});
  b.GetTransform().SetLocalEulerAngles({0, -30, 0});
  Vec3 e = b.GetTransform().LocalEulerAngles();
  // -30 degrees reads back as 360 - 30 = 330.
  EXPECT_NEAR(e.y, 330.0f, 1e-3f);
  b.GetTransform().SetPosition({10, 0, 5});
  // Keeping the world pose rewrites the local one: b is 5 along z from a, and since a is turned 90
  // degrees about y, its local position becomes (-5, 0, 0).
  b.GetTransform().SetParent(&a.GetTransform(), true);
  Vec3 p = b.GetTransform().Position();
  EXPECT_NEAR(p.x, 10.0f, 1e-4f);
  EXPECT_NEAR(p.z, 5.0f, 1e-4f);
  EXPECT_NEAR(b.GetTransform().EulerAngles().y, 330.0f, 1e-3f);
  // That local position is now read as a world position, so x jumps from 10 to -5.
  b.GetTransform().SetParent(nullptr, false);
  EXPECT_NEAR(b.GetTransform().Position().x, -5.0f, 1e-4f)
      << "without keeping, the local pose stays";
}

TEST(Time, FixedStepsFollowScaledTime) {
  gw::Run run;
  int steps = 0;
  struct Counter : Behaviour {
    int* n = nullptr;
    void FixedUpdate() override { ++*n; }
  };
  // The pointer must be set before the first fixed step, which writes through it.
  run.GetWorld().CreateGameObject("C").AddComponent<Counter>().n = &steps;
  run.Frame();  // Start
  run.PlayFor(1.0);
  // 1 s / 0.02 s = 50 steps; the time carried over between frames can shift the count by one.
  EXPECT_NEAR(steps, 50, 1);
  steps = 0;
  run.GetTime().timeScale = 0.01f;
  run.PlayFor(10.0);  // 0.1 s of game time
  // 0.1 s / 0.02 s = 5.
  EXPECT_NEAR(steps, 5, 1);
}

}  // namespace
}  // namespace gw
