// The contact-timing rule of the tools that work an object by touching it: a flickering
// contact keeps its count, a parting or the tool stopping starts it over.

#include "game/machines/ContactTimer.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Run.h"
#include "engine/core/World.h"

namespace gw {
namespace {

constexpr float kStep = 0.02f;

// Plays `frames` against the timer, one physics step and one frame of 0.02 s each:
// 'x' the object is touched and the tool runs, '.' no contact, 'o' touched with the tool
// stopped.
void Play(ContactTimer& timer, GameObject& object, std::string_view frames) {
  for (char f : frames) {
    if (f != '.') timer.Touch(object);
    timer.Advance(kStep, f != 'o');
  }
}

std::string Repeat(std::string_view part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

TEST(ContactTimer, CountsThroughFlickersAndStartsOverAfterAPartingOrAStop) {
  gw::Run run;
  GameObject& rock = run.GetWorld().CreateGameObject("Rock");
  const std::string second = Repeat("x", 50);
  struct Case {
    const char* what;
    std::string frames;
    float seconds;  // counted at the end
    bool holding;
  };
  const Case cases[] = {
      {"a steady contact", Repeat("x", 150), 3.0f, true},
      {"a contact in every other step", Repeat("x.", 75), 3.0f, true},
      {"a lapse of 0.24 s, within the grace", second + Repeat(".", 12) + second, 2.24f, true},
      {"a parting of 0.4 s", second + Repeat(".", 20) + second, 1.0f, true},
      {"the tool stopped for a step", second + "o" + second, 1.0f, true},
      {"held past the job's length", Repeat("x", 250), 3.5f, true},
      {"gone for good", second + Repeat(".", 20), 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ContactTimer timer(3.5f);
    Play(timer, rock, c.frames);
    EXPECT_NEAR(timer.Seconds(), c.seconds, kStep + 1e-3f);
    EXPECT_EQ(timer.Holding(), c.holding);
    EXPECT_EQ(timer.Held(), c.holding ? &rock : nullptr);
  }
}

TEST(ContactTimer, TimesOneObjectAtATime) {
  gw::Run run;
  GameObject& first = run.GetWorld().CreateGameObject("First");
  GameObject& second = run.GetWorld().CreateGameObject("Second");
  ContactTimer timer(3.5f);
  Play(timer, first, Repeat("x", 50));
  EXPECT_FALSE(timer.Touch(second)) << "another object while the first is held";
  EXPECT_TRUE(timer.Touch(first));
  EXPECT_NEAR(timer.Seconds(), 1.0f, 1e-3f);
  Play(timer, first, Repeat(".", 20));  // the first is not touched again
  EXPECT_TRUE(timer.Touch(second)) << "once the first has gone";
  EXPECT_EQ(timer.Held(), &second);
  EXPECT_FLOAT_EQ(timer.Seconds(), 0.0f);
  run.GetWorld().DestroyImmediate(second);
  EXPECT_FALSE(timer.Holding()) << "a destroyed object is held no more";
  EXPECT_TRUE(timer.Touch(first));
}

}  // namespace
}  // namespace gw
