// Input as the game reads it: keys count once on the frame they go down.

#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

// Drives a run's Input the way a platform layer would and checks what the game then reads. Key,
// pointer and touch events are queued on Input, and the key and pointer tests read their effect
// after Run::Frame has advanced the run. Down, up and movement therefore belong to one particular
// frame, and a test that steps once too often misses them.
struct Frame {
  bool down, held, up;
  friend bool operator==(const Frame&, const Frame&) = default;
};

// Steps before it reads, so the first entry shows the frame that takes in whatever was queued
// before the call. The run stays advanced by that many frames afterwards.
std::vector<Frame> Watch(Run& run, Key key, int frames) {
  std::vector<Frame> out;
  for (int i = 0; i < frames; ++i) {
    run.Frame();
    out.push_back({run.Get<Input>().GetKeyDown(key), run.Get<Input>().GetKey(key),
                   run.Get<Input>().GetKeyUp(key)});
  }
  return out;
}

TEST(Input, APressedKeyIsDownOnOneFrameAndUpOnTheNext) {
  gw::Run run;
  Input& in = run.Get<Input>();
  in.PressKey(Key::Escape);
  EXPECT_EQ(Watch(run, Key::Escape, 3),
            (std::vector<Frame>{{true, true, false}, {false, false, true}, {false, false, false}}));

  // Two presses queued at once are two presses, one after the other.
  in.PressKey(Key::Escape);
  in.PressKey(Key::Escape);
  // Counts down edges: presses merged into one would give 1. Six frames leave room for both, as a
  // press spends one frame down and the next one up.
  int downs = 0;
  for (const Frame& f : Watch(run, Key::Escape, 6)) downs += f.down;
  EXPECT_EQ(downs, 2);
}

TEST(Input, AHeldKeyIsDownOnceWhateverTheRepeats) {
  gw::Run run;
  Input& in = run.Get<Input>();
  in.KeyDown(Key::LeftAlt);
  // Uses up the real down edge, so the frames watched below can show only what the repeat does.
  run.Frame();
  in.KeyDown(Key::LeftAlt);  // the platform repeats a held key
  std::vector<Frame> frames = Watch(run, Key::LeftAlt, 2);
  EXPECT_EQ(frames, (std::vector<Frame>{{false, true, false}, {false, true, false}}));
  EXPECT_TRUE(run.Get<Input>().GetKey("left alt"));
  in.KeyUp(Key::LeftAlt);
  EXPECT_EQ(Watch(run, Key::LeftAlt, 1), (std::vector<Frame>{{false, false, true}}));
}

TEST(Input, KeyNamesInTheSpellingsTheGameUses) {
  struct Case {
    const char* name;
    Key key;
  };
  for (Case c :
       {Case{"escape", Key::Escape}, Case{"Escape", Key::Escape}, Case{"back", Key::Escape},
        Case{"left alt", Key::LeftAlt}, Case{"LeftAlt", Key::LeftAlt}, Case{"w", Key::W},
        Case{"F", Key::F}, Case{"1", Key::Alpha1}, Case{"Alpha1", Key::Alpha1},
        Case{"up", Key::UpArrow}, Case{"enter", Key::Return}})
    EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
  // An unknown name yields no key at all, and asking for its state further down reads as not
  // pressed.
  EXPECT_EQ(KeyFromName("hyper"), std::nullopt);

  gw::Run run;
  std::string why;
  EXPECT_FALSE(run.Get<Input>().PressKey("hyper", why));
  EXPECT_EQ(why, "no key is named \"hyper\"");
  run.Frame();
  EXPECT_FALSE(run.Get<Input>().GetKeyDown("hyper"));
}

TEST(Input, PointerMovementAndAxes) {
  gw::Run run;
  Input& in = run.Get<Input>();
  in.PointerDown({100, 100});
  // Settles the pointer at (100, 100), the base of the next delta: 150 - 100 = 50 and 80 - 100 =
  // -20. The mouse axes report a tenth of that, 5 and -2.
  run.Frame();
  EXPECT_TRUE(run.Get<Input>().GetMouseButtonDown(0));
  in.MovePointer({150, 80});
  in.KeyDown(Key::D);
  run.Frame();
  EXPECT_EQ(run.Get<Input>().MouseDelta(), Vec2(50, -20));
  EXPECT_FLOAT_EQ(run.Get<Input>().GetAxis("Mouse X"), 5);
  EXPECT_FLOAT_EQ(run.Get<Input>().GetAxis("Mouse Y"), -2);
  EXPECT_FLOAT_EQ(run.Get<Input>().GetAxis("Horizontal"), 0) << "keys move joysticks, not axes";
  EXPECT_TRUE(run.Get<Input>().GetMouseButton(0));
  EXPECT_FALSE(run.Get<Input>().GetMouseButtonDown(0));
  run.Frame();
  EXPECT_EQ(run.Get<Input>().MouseDelta(), Vec2(0, 0)) << "movement is per frame";
  in.SetAxis("Steer", -0.5f);
  // Read without a frame in between: a set axis shows at once.
  EXPECT_FLOAT_EQ(run.Get<Input>().GetAxis("Steer"), -0.5f);
}

TEST(Input, TheFirstTouchDrivesThePointer) {
  gw::Run run;
  Input& in = run.Get<Input>();
  in.TouchDown(7, {10, 10});
  run.Frame();
  in.TouchDown(8, {500, 500});  // a second finger does not move the pointer
  in.TouchMove(7, {30, 10});
  run.Frame();
  // GetTouch takes a position in the list, not the finger's id: finger 7 is at 0 and finger 8 at
  // 1.
  ASSERT_EQ(run.Get<Input>().TouchCount(), 2);
  EXPECT_EQ(run.Get<Input>().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(run.Get<Input>().GetTouch(0).deltaPosition, Vec2(20, 0));
  EXPECT_EQ(run.Get<Input>().GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(run.Get<Input>().MousePosition(), Vec2(30, 10));
  in.TouchUp(7);
  run.Frame();
  EXPECT_TRUE(run.Get<Input>().GetMouseButtonUp(0));
  EXPECT_EQ(run.Get<Input>().GetTouch(0).phase, TouchPhase::Ended);
  // The lifted finger stays listed for the frame in which it ended. Now it is dropped, and finger
  // 8 moves up to index 0.
  run.Frame();
  EXPECT_EQ(run.Get<Input>().TouchCount(), 1);
  EXPECT_EQ(run.Get<Input>().GetTouch(0).phase, TouchPhase::Stationary);
}

}  // namespace
}  // namespace gw
