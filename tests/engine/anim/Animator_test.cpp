// Animator flags: named values set and read, and the transitions that follow their changes.

#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/Run.h"
#include "engine/reflect/Registry.h"

namespace gw {
namespace {

// The tests set flags on the Animator inside a Tank, step the run and then read which methods its
// transitions called on the Shower next to it. Shower keeps the calls in a list, so a test sees
// both how many came and in what order. Transitions name their target by string, which is why
// Shower is registered before any test runs.
class Shower : public Behaviour {
 public:
  std::vector<std::string> calls;
  void WaterShower_ON() { calls.push_back("ON"); }
  void WaterShower_OFF() { calls.push_back("OFF"); }
};

// Initialized before main, so both names are known by the time a transition has to call one.
const bool registered = [] {
  Registry::Global()
      .Class<Shower>("AnimatorTestShower")
      .Method("WaterShower_ON", &Shower::WaterShower_ON)
      .Method("WaterShower_OFF", &Shower::WaterShower_OFF);
  return true;
}();

// The water tank's shower: "Open" true turns it on half a second later, false turns it off.
struct Tank {
  // Must stay the first member: the references below are initialized from it in declaration order.
  gw::Run run;
  GameObject& go = run.GetWorld().CreateGameObject("WaterShower");
  Shower& shower = go.AddComponent<Shower>();
  Animator& animator = go.AddComponent<Animator>();
  Tank() {
    animator.parameters = {{"Open", AnimatorParameterType::Bool},
                           {"Close", AnimatorParameterType::Bool, true},
                           {"Shake", AnimatorParameterType::Trigger}};
    // Each entry gives the parameter, the value that fires it, the delay in seconds, a clip, a
    // method and the listeners.
    animator.transitions = {{"Open", true, 0.5f, "", "WaterShower_ON", {}},
                            {"Open", false, 0.0f, "", "WaterShower_OFF", {}}};
  }
};

TEST(Animator, FlagsReadBackWithTheirDefaults) {
  Tank t;
  EXPECT_FALSE(t.animator.GetBool("Open"));
  EXPECT_TRUE(t.animator.GetBool("Close"));
  t.animator.SetBool("Close", false);
  EXPECT_FALSE(t.animator.GetBool("Close"));
  t.animator.SetFloat("Speed", 2.5f);  // undeclared: warned about, then kept
  EXPECT_EQ(t.animator.GetFloat("Speed"), 2.5f);
}

TEST(Animator, ChangesFireTheirTransitionsAfterTheDelay) {
  Tank t;
  t.animator.SetBool("Open", true);
  t.animator.SetBool("Open", true);  // no change, nothing more
  // 0.4 s is short of the 0.5 s delay and 0.6 s is past it. A single "ON" shows that the repeated
  // set queued nothing.
  t.run.PlayFor(0.4);
  EXPECT_TRUE(t.shower.calls.empty());
  t.run.PlayFor(0.2);
  EXPECT_EQ(t.shower.calls, (std::vector<std::string>{"ON"}));
  t.animator.SetBool("Open", false);
  t.run.Frame();
  EXPECT_EQ(t.shower.calls, (std::vector<std::string>{"ON", "OFF"}));
}

TEST(Animator, ADisabledAnimatorHoldsItsTransitions) {
  Tank t;
  t.animator.SetEnabled(false);
  // Set while disabled, the change is kept rather than lost: "ON" comes once the animator is back
  // and the delay has run.
  t.animator.SetBool("Open", true);
  t.run.PlayFor(1.0);
  EXPECT_TRUE(t.shower.calls.empty());
  t.animator.SetEnabled(true);
  t.run.PlayFor(1.0);
  EXPECT_EQ(t.shower.calls, (std::vector<std::string>{"ON"}));
}

TEST(Animator, TriggersPlayAClipAndAreConsumed) {
  Tank t;
  Animation& anim = t.go.AddComponent<Animation>();
  // Leaves the transition as what starts the clip.
  anim.playAutomatically = false;
  AnimationClip shake;
  shake.name = "ShakeClip";
  anim.clips.push_back(shake);
  t.animator.transitions.push_back({"Shake", true, 0, "ShakeClip", "", {}});
  int invoked = 0;
  t.animator.transitions.back().events.AddListener([&] { ++invoked; });
  t.animator.SetTrigger("Shake");
  t.run.Frame();
  EXPECT_TRUE(anim.IsPlaying("ShakeClip"));
  EXPECT_EQ(invoked, 1);
  // Firing resets the trigger, so the three frames that follow do not fire it again.
  EXPECT_FALSE(t.animator.GetBool("Shake"));
  t.run.Frames(3);
  EXPECT_EQ(invoked, 1);
}

}  // namespace
}  // namespace gw
