// Legacy clips: playing by name, poses from curves, wrap modes, and events in scaled time.

#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneFile.h"

namespace gw {
namespace {

// Hears the operations clip events call.
class Overlay : public Behaviour {
 public:
  // Calls are kept in the order they fire, each with its argument as text, so one comparison
  // checks which events ran, how often, in what order and with what value.
  std::vector<std::string> calls;
  void HideBO() {
    calls.push_back("HideBO");
    // The object is switched off, not destroyed, so the recorded calls can still be read
    // afterwards.
    GetGameObject().SetActive(false);
  }
  void Note(std::string text) { calls.push_back("Note " + text); }
  void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
  // std::to_string prints a float with six decimals, so 0.5 is recorded as "Scale 0.500000".
  void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
  // Destroys the object this component sits on while its own method is running, so nothing may
  // touch the component after this call.
  void Vanish() { GetWorld().DestroyImmediate(GetGameObject()); }
};

// Runs during static initialization, before any test, because clip events name these methods as
// strings and the scene file test names the type as AnimTestOverlay.
const bool registered = [] {
  Registry::Global()
      .Class<Overlay>("AnimTestOverlay")
      .Method("HideBO", &Overlay::HideBO)
      .Method("Note", &Overlay::Note)
      .Method("Count", &Overlay::Count)
      .Method("Scale", &Overlay::Scale)
      .Method("Vanish", &Overlay::Vanish);
  return true;
}();

// Sets only the time and the function. The parameters keep their defaults until a test fills in
// the one it needs.
AnimationEvent Event(float time, std::string function) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(function);
  return e;
}

// A hitch that rises by 1 over 2 seconds; its child arm swings out to 90 degrees.
AnimationClip Raise() {
  AnimationClip c;
  c.name = "HitchUp";
  c.length = 2;
  // The empty path moves the animated object itself, while "Arm" below names a child. Both curves
  // are linear over 2 seconds, so at 1 second the height is 0.5 and the arm is at 45 degrees.
  c.curves.push_back({"",
                      CurveProperty::LocalPosition,
                      CurveInterpolation::Linear,
                      {{0, {0, 0, 0}}, {2, {0, 1, 0}}}});
  c.curves.push_back({"Arm",
                      CurveProperty::LocalRotation,
                      CurveInterpolation::Linear,
                      {{0, {0, 0, 0}}, {2, {0, 90, 0}}}});
  return c;
}

// Member order matters: the run comes first because the references below are initialized from its
// world, and the arm needs its parent to exist.
struct Hitch {
  gw::Run run;
  GameObject& go = run.GetWorld().CreateGameObject("Hitch");
  GameObject& arm = run.GetWorld().CreateGameObject("Arm", &go.GetTransform());
  Overlay& overlay = go.AddComponent<Overlay>();
  Animation& anim = go.AddComponent<Animation>();
  Hitch() {
    // Keeps the clips idle until a test calls Play.
    anim.playAutomatically = false;
    anim.clips.push_back(Raise());
    // The same motion under another name: the two clips can be told apart only by name, not by
    // pose.
    AnimationClip down = Raise();
    down.name = "HitchDown";
    anim.clips.push_back(down);
  }
};

TEST(Animation, PlaysAClipByNameToItsEndPose) {
  Hitch h;
  EXPECT_FALSE(h.anim.IsPlaying());
  ASSERT_TRUE(h.anim.Play("HitchUp"));
  EXPECT_TRUE(h.anim.IsPlaying("HitchUp"));
  EXPECT_FALSE(h.anim.IsPlaying("HitchDown"));
  h.run.PlayFor(1.0);
  EXPECT_NEAR(h.go.GetTransform().LocalPosition().y, 0.5f, 0.02f);
  EXPECT_NEAR(h.arm.GetTransform().LocalEulerAngles().y, 45.0f, 1.0f);
  // 2.5 seconds in total, past the 2 second length, so the clip has ended and the pose is exactly
  // that of the last key.
  h.run.PlayFor(1.5);
  EXPECT_FALSE(h.anim.IsPlaying());
  EXPECT_EQ(h.go.GetTransform().LocalPosition().y, 1.0f);  // stays raised
  EXPECT_NEAR(h.arm.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST(Animation, PlayReplacesTheOtherClipAndStopTakesANameOrNone) {
  Hitch h;
  h.anim.Play("HitchUp");
  h.run.PlayFor(0.5);
  const float t = h.anim.Time();
  h.anim.Play("HitchUp");  // already playing: goes on
  EXPECT_EQ(h.anim.Time(), t);
  h.anim.Play("HitchDown");
  EXPECT_FALSE(h.anim.IsPlaying("HitchUp"));
  h.anim.Stop("HitchUp");  // not the one playing
  EXPECT_TRUE(h.anim.IsPlaying("HitchDown"));
  h.anim.Stop();
  EXPECT_FALSE(h.anim.IsPlaying());
}

TEST(Animation, AnUnknownClipIsReportedAndNothingPlays) {
  Hitch h;
  auto capture = std::make_shared<CaptureSink>();
  // The sink must be in place before Play, which reports the missing clip.
  h.run.GetLog().AddSink(capture);
  EXPECT_FALSE(h.anim.Play("HPipeOutAnim"));
  EXPECT_FALSE(h.anim.IsPlaying());
  EXPECT_TRUE(capture->Contains("HPipeOutAnim could not be played"));
}

// The black-out overlay's clip calls HideBO at its end; behind a dialog the game runs at 0.01.
TEST(Animation, EventsFireWhenPassedInScaledTime) {
  Hitch h;
  AnimationClip fade;
  fade.name = "BlackOut";
  fade.length = 1;
  fade.events = {Event(0, "Note"), Event(1, "HideBO")};
  fade.events[0].stringParameter = "start";
  h.anim.clips.push_back(fade);
  h.run.GetTime().timeScale = 0.01f;
  h.anim.Play("BlackOut");
  h.run.Frame();
  EXPECT_EQ(h.overlay.calls, (std::vector<std::string>{"Note start"}));
  // 50 seconds at a scale of 0.01 advance the clip by 0.5, short of the event at 1. The next 51
  // bring it to 1.01, just past it.
  h.run.PlayFor(50.0);
  EXPECT_EQ(h.overlay.calls.size(), 1u);  // half a second of game time
  h.run.PlayFor(51.0);
  EXPECT_EQ(h.overlay.calls, (std::vector<std::string>{"Note start", "HideBO"}));
  EXPECT_FALSE(h.go.ActiveInHierarchy());
}

TEST(Animation, EventsPassTheParameterTheOperationTakes) {
  Hitch h;
  AnimationClip c;
  c.name = "Args";
  c.length = 0.5f;
  c.events = {Event(0.1f, "Count"), Event(0.2f, "Scale"), Event(0.3f, "Note")};
  c.events[0].intParameter = 3;
  c.events[1].floatParameter = 0.5f;
  c.events[2].stringParameter = "done";
  h.anim.clips.push_back(c);
  h.anim.Play("Args");
  h.run.PlayFor(1.0);
  EXPECT_EQ(h.overlay.calls, (std::vector<std::string>{"Count 3", "Scale 0.500000", "Note done"}));
}

TEST(Animation, LoopsFireTheirEventsEveryRoundAndPingPongsSwingBack) {
  Hitch h;
  AnimationClip spin = Raise();
  spin.name = "CutterRotating";
  spin.wrapMode = WrapMode::Loop;
  // Count gets no parameter here, so it is recorded with the default 0.
  spin.events = {Event(0, "Note"), Event(1, "Count")};
  spin.events[0].stringParameter = "round";
  h.anim.clips.push_back(spin);
  h.anim.Play("CutterRotating");
  h.run.PlayFor(4.5);  // rounds begin at 0, 2 and 4; their middles at 1 and 3
  EXPECT_EQ(h.overlay.calls, (std::vector<std::string>{"Note round", "Count 0", "Note round",
                                                       "Count 0", "Note round"}));
  EXPECT_TRUE(h.anim.IsPlaying());
  // 4.5 seconds are two full rounds plus 0.5, and 0.5 of 2 seconds is a quarter of the rise.
  EXPECT_NEAR(h.go.GetTransform().LocalPosition().y, 0.25f, 0.02f);  // half a second into round 3

  // clips[0] is HitchUp, still idle here. Playing it replaces the looping clip.
  h.anim.clips[0].wrapMode = WrapMode::PingPong;
  h.anim.Play("HitchUp");
  h.run.PlayFor(3.0);  // up in 2 s, then half way down again
  EXPECT_NEAR(h.go.GetTransform().LocalPosition().y, 0.5f, 0.02f);
  EXPECT_TRUE(h.anim.IsPlaying("HitchUp"));
}

TEST(Animation, PlaysTheDefaultClipWhenItComesOn) {
  gw::Run run;
  GameObject& go = run.GetWorld().CreateGameObject("Mixer");
  // The object stays inactive while it is set up, so that switching it on finds the clips and the
  // default name already there.
  go.SetActive(false);
  Animation& anim = go.AddComponent<Animation>();
  anim.clips.push_back(Raise());
  anim.clips.push_back(Raise());
  anim.clips[1].name = "Mix";
  // Names the second clip, so starting the first one in the list would fail the test.
  anim.clip = "Mix";
  go.SetActive(true);
  EXPECT_TRUE(anim.IsPlaying("Mix"));
  anim.SetEnabled(false);
  EXPECT_FALSE(anim.IsPlaying());
  run.PlayFor(1.0);
  EXPECT_EQ(go.GetTransform().LocalPosition().y, 0.0f);  // a disabled animation does not advance
}

TEST(Animation, AnEventMayDestroyTheAnimatedObject) {
  Hitch h;
  AnimationClip c;
  c.name = "Gone";
  c.length = 1;
  // Both events fall at the same moment: the first destroys the object while the second is still
  // due on it.
  c.events = {Event(0.5f, "Vanish"), Event(0.5f, "HideBO")};
  h.anim.clips.push_back(c);
  // After the destruction h.go and h.anim refer to a dead object. The Ref can still be tested, and
  // turns false.
  Ref<GameObject> go(&h.go);
  h.anim.Play("Gone");
  h.run.PlayFor(1.0);
  EXPECT_FALSE(go);
}

// Clips are scene data: a clip written in a scene file plays like one built in code.
TEST(Animation, ClipsLoadFromSceneFiles) {
  gw::Run run;
  SceneDocument file;
  file.path = "clip.yaml";
  std::string error;
  Mark mark;
  ASSERT_TRUE(file.doc.Parse(R"(objects:
  - name: Pipe
    components:
      - type: Animation
        playAutomatically: false
        clips:
          - name: HPipeOutAnim
            length: 1.5
            wrapMode: Once
            curves:
              - path: ""
                property: LocalRotation
                keys: [{time: 0, value: [0, 0, 0]}, {time: 1.5, value: [0, 120, 0]}]
            events: [{time: 1.5, functionName: Note, stringParameter: out}]
      - type: AnimTestOverlay
)",
                             error, mark))
      << error;
  SceneFiles files;
  TemplateAssets assets;
  BuiltScene built = BuildScene(run.GetWorld(), files, assets, file);
  ASSERT_TRUE(built.Ok()) << built.errors[0].ToString();
  // The built roots are handed to the world before Find looks the pipe up by name.
  run.GetWorld().AdoptAll(built.roots);
  GameObject& pipe = *run.GetWorld().Find("Pipe");
  ASSERT_TRUE(pipe.GetComponent<Animation>()->Play("HPipeOutAnim"));
  // Runs past the 1.5 second length, so the end pose is reached and the event placed exactly at
  // the end fires once.
  run.PlayFor(2.0);
  EXPECT_NEAR(pipe.GetTransform().LocalEulerAngles().y, 120.0f, 1e-3f);
  EXPECT_EQ(pipe.GetComponent<Overlay>()->calls, (std::vector<std::string>{"Note out"}));
}

}  // namespace
}  // namespace gw
