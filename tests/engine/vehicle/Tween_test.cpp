// Tweens: end poses, easing, loops, delays, time scale, completion and killing.

#include "engine/vehicle/Tween.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Run.h"
#include "engine/core/Transform.h"

namespace gw {
namespace {

// Starts tweens on fresh objects, plays the run for a known time and checks the pose, the handle
// or a completion counter. A tween advances only as frames run, going from its start value through
// an ease curve to its end, perhaps after a delay or over several loops. Checks at the end are
// strict because the last step lands on the end value itself, while checks on the way allow for
// the length of a frame. Play times go a little past the duration where a tween has to be
// finished.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Rotations are compared by the angle between them, because q and -q are the same rotation
// although their components differ.
void ExpectSameRotation(Quat a, Quat b) { EXPECT_LT(Angle(a, b), 0.01f); }

TEST(Ease, CurvesRunFromZeroToOne) {
  const Ease all[] = {Ease::Linear,   Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                      Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                      Ease::OutCubic, Ease::InOutCubic, Ease::OutBack};
  for (Ease e : all) {
    EXPECT_NEAR(Evaluate(e, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(Evaluate(e, 1), 1.0f, 1e-6f);
  }
  // The first half is 4t³, so 4 * 0.25³ = 0.0625. The second half mirrors it, which gives 1 -
  // 0.0625 = 0.9375 at 0.75.
  EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(Evaluate(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
  // 1 - (1 - 0.5)² = 0.75: an Out curve is already past halfway at half time.
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

// Holds a start and a check as functions, so that the loop can give each kind of tween a run and
// an object of its own.
struct EndCase {
  const char* name;
  std::function<TweenHandle(Transform&)> start;  // a 1 s tween on an object at (1, 2, 3)
  std::function<void(const Transform&)> check;
};

TEST(Tween, EveryKindEndsExactlyOnItsEnd) {
  const Vec3 start{1, 2, 3};
  const EndCase cases[] = {
      {"move",
       [](Transform& t) {
         return Tween::Move(t, {5, 0, 0}, 1);
       },
       [](const Transform& t) {
         ExpectNear(t.Position(), {5, 0, 0});
       }},
      {"local move",
       [](Transform& t) {
         return Tween::LocalMove(t, {0, 1, 0}, 1);
       },
       [](const Transform& t) {
         ExpectNear(t.LocalPosition(), {0, 1, 0});
       }},
      {"local rotate",
       [](Transform& t) {
         return Tween::LocalRotate(t, {0, 90, 0}, 1).SetEase(Ease::InOutCubic);
       },
       [](const Transform& t) { ExpectSameRotation(t.LocalRotation(), FromEuler(0, 90, 0)); }},
      {"rotate",
       [](Transform& t) {
         return Tween::Rotate(t, {30, 0, 10}, 1);
       },
       [](const Transform& t) { ExpectSameRotation(t.Rotation(), FromEuler(30, 0, 10)); }},
      {"scale",
       [](Transform& t) {
         return Tween::Scale(t, {2, 2, 2}, 1);
       },
       [](const Transform& t) {
         ExpectNear(t.LocalScale(), {2, 2, 2});
       }},
      {"path",
       [](Transform& t) {
         // The waypoints leave out the starting point: the path leads from the object's own
         // position at (1, 2, 3) through the first waypoint to the last.
         return Tween::MovePath(t, {{4, 2, 3}, {4, 6, 3}}, 1, PathType::CatmullRom);
       },
       [](const Transform& t) {
         ExpectNear(t.Position(), {4, 6, 3});
       }},
      {"punch",
       [](Transform& t) {
         // Punches and shakes have no end pose to reach; they move around the pose they began with
         // and must return to it.
         return Tween::PunchPosition(t, {0, 1, 0}, 1);
       },
       [&](const Transform& t) { ExpectNear(t.Position(), start); }},
      {"punch rotation",
       [](Transform& t) {
         return Tween::PunchRotation(t, {0, 0, 20}, 1, 4);
       },
       [](const Transform& t) { ExpectSameRotation(t.Rotation(), QuatIdentity); }},
      {"shake",
       [](Transform& t) {
         return Tween::ShakePosition(t, 1, {1, 1, 1});
       },
       [&](const Transform& t) { ExpectNear(t.Position(), start); }},
      {"shake rotation",
       [](Transform& t) {
         return Tween::ShakeRotation(t, 1, {10, 10, 10});
       },
       [](const Transform& t) { ExpectSameRotation(t.Rotation(), QuatIdentity); }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    gw::Run run;
    Transform& t = run.GetWorld().CreateGameObject("Part").GetTransform();
    t.SetPosition(start);
    // The handle stays usable after its tween has finished and then reports it as inactive.
    TweenHandle h = c.start(t);
    run.PlayFor(0.5);
    EXPECT_TRUE(h.IsActive());
    // 0.5 + 0.6 = 1.1 s, just past the 1 s that each case lasts.
    run.PlayFor(0.6);
    EXPECT_FALSE(h.IsActive());
    c.check(t);
  }
}

TEST(Tween, PunchesAndShakesMoveOnTheWay) {
  gw::Run run;
  Transform& t = run.GetWorld().CreateGameObject("Rock").GetTransform();
  Tween::PunchPosition(t, {0, 1, 0}, 1, 2);
  run.PlayFor(0.25);
  EXPECT_GT(t.Position().y, 0.5f);  // out along the punch first
  Transform& u = run.GetWorld().CreateGameObject("Cab").GetTransform();
  Tween::ShakePosition(u, 1, {1, 1, 1});
  run.PlayFor(0.3);
  EXPECT_GT(glm::length(u.Position()), 0.01f);
}

TEST(Tween, APathIsWalkedAtAnEvenSpeed) {
  gw::Run run;
  Transform& hook = run.GetWorld().CreateGameObject("Hook").GetTransform();
  // Two legs of 10 m in 2 s make 10 m/s, so the hook is at the corner after 1 s and halfway along
  // the second leg after 1.5 s. This needs linear easing; a curve would shift the times.
  Tween::MovePath(hook, {{10, 0, 0}, {10, 0, 10}}, 2).SetEase(Ease::Linear);
  run.PlayFor(1.0);
  ExpectNear(hook.Position(), {10, 0, 0}, 1e-3f);
  run.PlayFor(0.5);
  ExpectNear(hook.Position(), {10, 0, 5}, 1e-3f);
}

// A to-and-fro rotation: cubic in-out to the pose and back, forever.
TEST(Tween, PingPongLoopsGoThereAndBack) {
  gw::Run run;
  Transform& flag = run.GetWorld().CreateGameObject("Flag").GetTransform();
  // A loop count of -1 repeats without end, which is why the handle is still active after another
  // 100 s.
  TweenHandle h = Tween::LocalRotate(flag, {0, 90, 0}, 1)
                      .SetEase(Ease::InOutCubic)
                      .SetLoops(-1, LoopType::PingPong);
  run.PlayFor(0.25);
  // The eased quarter from the Ease test: 90 * 0.0625 = 5.625 degrees.
  EXPECT_NEAR(flag.LocalEulerAngles().y, 90 * 0.0625f, 0.05f);
  run.PlayFor(0.75);
  EXPECT_NEAR(flag.LocalEulerAngles().y, 90, 0.05f);
  run.PlayFor(0.5);
  // At 1.5 s the tween is halfway back, where the curve is exactly 0.5.
  EXPECT_NEAR(flag.LocalEulerAngles().y, 45, 0.05f);
  run.PlayFor(0.5);
  // Near zero the Euler angle may read just under 360. Adding 180 before wrapping and taking it
  // off afterwards turns 359.99 into -0.01.
  EXPECT_NEAR(NormalizeAngle(flag.LocalEulerAngles().y + 180) - 180, 0, 0.05f);
  run.PlayFor(100.0);
  EXPECT_TRUE(h.IsActive());

  Transform& once = run.GetWorld().CreateGameObject("Twice").GetTransform();
  Tween::LocalMove(once, {1, 0, 0}, 1).SetLoops(2, LoopType::PingPong);
  run.PlayFor(2.1);
  ExpectNear(once.LocalPosition(), {0, 0, 0});  // an even number of runs ends where it began
}

TEST(Tween, RunsInScaledTimeUnlessToldOtherwise) {
  gw::Run run;
  Transform& slow = run.GetWorld().CreateGameObject("Slow").GetTransform();
  Transform& fast = run.GetWorld().CreateGameObject("Fast").GetTransform();
  Tween::LocalMove(slow, {1, 0, 0}, 1).SetEase(Ease::Linear);
  Tween::LocalMove(fast, {1, 0, 0}, 1).SetEase(Ease::Linear).SetUnscaledTime();
  run.GetTime().timeScale = 0.5f;
  run.PlayFor(1.0);
  EXPECT_NEAR(slow.LocalPosition().x, 0.5f, 0.01f);
  // The unscaled tween is complete and stands exactly on its end, while the scaled one has had
  // only half a second.
  EXPECT_EQ(fast.LocalPosition().x, 1.0f);
}

TEST(Tween, ADelayedTweenStartsFromWhereTheTargetIsThen) {
  gw::Run run;
  Transform& t = run.GetWorld().CreateGameObject("Bed").GetTransform();
  Tween::LocalMove(t, {0, 2, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  run.PlayFor(0.25);
  // Moved during the delay, so the tween must run from y = 1 and not from the 0 it had when
  // created. At 1.0 s it is halfway from 1 to 2, at 1.5; a start value taken at creation would
  // give 1.0.
  t.SetLocalPosition({0, 1, 0});
  run.PlayFor(0.25 + 0.5);
  EXPECT_NEAR(t.LocalPosition().y, 1.5f, 0.02f);
}

TEST(Tween, CompletionKillsAndDestroyedTargets) {
  gw::Run run;
  GameObject& go = run.GetWorld().CreateGameObject("Part");
  Transform& t = go.GetTransform();
  int completed = 0;
  Tween::LocalMove(t, {3, 0, 0}, 1).OnComplete([&] { ++completed; });
  run.PlayFor(2.0);
  EXPECT_EQ(completed, 1);

  TweenHandle stopped = Tween::LocalMove(t, {0, 0, 0}, 1).SetEase(Ease::Linear);
  run.PlayFor(0.5);
  stopped.Kill();
  // Killing without completing leaves the object where it was, short of the end.
  const Vec3 where = t.LocalPosition();
  run.PlayFor(1.0);
  EXPECT_EQ(t.LocalPosition(), where);

  Tween::LocalMove(t, {7, 0, 0}, 1).OnComplete([&] { ++completed; });
  // With true, the kill finishes the tween first: the object jumps to its end and the callback
  // runs inside this call, before any frame. The result is the number of tweens killed.
  EXPECT_EQ(Tween::Kill(t, true), 1);
  EXPECT_EQ(t.LocalPosition(), Vec3(7, 0, 0));
  EXPECT_EQ(completed, 2);

  TweenHandle orphan = Tween::LocalMove(t, {0, 0, 0}, 1).OnComplete([&] { ++completed; });
  // After this t refers to a destroyed object, so only the handle and the counter are checked
  // below. A tween that loses its target ends without calling OnComplete.
  run.GetWorld().DestroyImmediate(go);
  run.PlayFor(2.0);
  EXPECT_FALSE(orphan.IsActive());
  EXPECT_EQ(completed, 2);
}

TEST(Tween, ValuesAreTweenedThroughASetter) {
  gw::Run run;
  float fill = 0;
  Tween::Value(run.GetWorld(), 0, 10, 1, [&](float v) { fill = v; }).SetEase(Ease::Linear);
  run.PlayFor(0.5);
  EXPECT_NEAR(fill, 5.0f, 0.2f);
  run.PlayFor(1.0);
  EXPECT_EQ(fill, 10.0f);
}

}  // namespace
}  // namespace gw
