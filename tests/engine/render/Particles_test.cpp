// Particles and rock shapes: looks kept as state, the same on every run.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Run.h"
#include "engine/render/GoalMarker.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RockMesh.h"

namespace gw {
namespace {

// Runs particle emitters, rock meshes and a goal marker through real frames and checks the state
// they keep, not drawn pixels. The emitter tests share Site, whose virtual clock advances a tenth
// of a second per frame, so frame counts convert exactly to seconds. Bursts are triggered by
// switching the object off and on after the emitter is configured. The rock tests compare vertices
// built from seeds, and the marker test follows its targets as they are hidden, destroyed and
// shown again.
Run::Options TenFramesASecond() {
  Run::Options o;
  o.clock = std::make_unique<VirtualClock>(0.1);
  return o;
}

// Member order matters: members initialize in declaration order, and dust needs run while emitter
// needs dust.
struct Site {
  gw::Run run{TenFramesASecond()};
  GameObject& dust = run.GetWorld().CreateGameObject("Dust");
  ParticleEmitter& emitter = dust.AddComponent<ParticleEmitter>();
};

TEST(ParticleEmitter, EmitsAtItsRateAndLetsParticlesDieAtTheirLifetime) {
  Site s;
  s.emitter.rate = 25;  // 2.5 a frame: the half particles add up
  s.emitter.lifetime = 1;
  s.emitter.maxParticles = 1000;
  s.run.Frames(4);
  // Four frames at 2.5 particles make 10. Dropping the fraction each frame would give only 8.
  EXPECT_EQ(s.emitter.Particles().size(), 10u);
  s.run.Frames(20);  // steady state: at most a lifetime's worth alive
  // The ceiling is rate times lifetime, 25 per second for 1 second. The lower bound leaves slack
  // for particles that expire on a frame boundary.
  EXPECT_LE(s.emitter.Particles().size(), 25u);
  EXPECT_GE(s.emitter.Particles().size(), 17u);
  for (const Particle& p : s.emitter.Particles()) EXPECT_LT(p.age, p.lifetime);

  s.emitter.emitting = false;
  // Eleven frames last 1.1 seconds, just over the lifetime, so even a particle emitted in the last
  // frame before the switch has expired.
  s.run.Frames(11);
  EXPECT_TRUE(s.emitter.Particles().empty()) << "no new ones, the old ones died";
}

TEST(ParticleEmitter, BurstsWhenSwitchedOnAndDropsEverythingWhenSwitchedOff) {
  Site s;
  s.emitter.rate = 0;
  s.emitter.burst = 30;
  s.emitter.maxParticles = 20;
  // The emitter was added to an active object before burst was set, so it has to be switched off
  // and on for the new value to take effect.
  s.dust.SetActive(false);
  s.dust.SetActive(true);
  EXPECT_EQ(s.emitter.Particles().size(), 20u) << "capped at maxParticles";
  s.dust.SetActive(false);
  EXPECT_TRUE(s.emitter.Particles().empty());
}

TEST(ParticleEmitter, TheSameSeedGivesTheSameParticlesAndLeavesTheRunsRandomAlone) {
  // Plays a fresh run with the given emitter seed and returns the particle positions. It also
  // hands back the next number from the run's own generator, which would shift if the emitter drew
  // from it.
  auto play = [](int seed, float& runDraw) {
    Site s;
    s.emitter.seed = seed;
    s.emitter.speed = 3;
    s.emitter.spread = 1;
    s.emitter.gravity = {0, -9, 0};
    s.dust.SetActive(false);
    s.dust.SetActive(true);
    s.run.Frames(5);
    runDraw = s.run.GetRandom().Value();
    std::vector<Vec3> at;
    for (const Particle& p : s.emitter.Particles()) at.push_back(p.position);
    return at;
  };
  float draw1 = 0, draw2 = 0, draw3 = 0;
  const auto a = play(7, draw1), b = play(7, draw2), c = play(8, draw3);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Runs with different emitter seeds are compared here, so a seed leaking into the run's
  // generator would show up too.
  EXPECT_EQ(draw1, draw3) << "the emitter draws from its own generator";
}

TEST(ParticleEmitter, ParticlesLiveInTheWorldFallAndFade) {
  Site s;
  s.emitter.rate = 0;
  s.emitter.burst = 1;
  s.emitter.speed = 0;
  s.emitter.lifetime = 10;
  s.emitter.gravity = {0, -10, 0};
  s.emitter.startSize = 1;
  s.emitter.endSize = 3;
  s.dust.GetTransform().SetPosition({5, 2, 0});
  s.dust.SetActive(false);
  s.dust.SetActive(true);
  s.dust.GetTransform().SetPosition({-50, 0, 0});  // the emitter moves on; its particle stays
  s.run.Frames(10);
  ASSERT_EQ(s.emitter.Particles().size(), 1u);
  const Particle& p = s.emitter.Particles().front();
  EXPECT_FLOAT_EQ(p.position.x, 5);
  // Ten frames make one second, so the fall is about 5 from a height of 2, ending near -3. The
  // bound of -2 leaves room for the error of stepping in tenths.
  EXPECT_LT(p.position.y, 2 - 4.0f);  // about half of 10 m/s² x 1 s²
  // Size goes linearly from 1 to 3 over the lifetime: at age 1 of 10 it is 1.2.
  EXPECT_NEAR(s.emitter.SizeOf(p), 1 + 2 * p.age / p.lifetime, 1e-4f);
  EXPECT_LT(s.emitter.ColorOf(p).a, s.emitter.startColor.a);
}

TEST(RockMesh, FillsTheUnitBoxAndDependsOnTheSeedOnly) {
  Mesh a, b, c;
  RockMesh::Build(a, 3, 0.4f, -0.3f);
  RockMesh::Build(b, 3, 0.4f, -0.3f);
  RockMesh::Build(c, 4, 0.4f, -0.3f);
  ASSERT_GT(a.VertexCount(), 0);
  EXPECT_EQ(a.Vertices(), b.Vertices());
  EXPECT_NE(a.Vertices(), c.Vertices());
  // Both start beyond the opposite side of the expected box, so the first vertex replaces them.
  Vec3 low{1}, high{-1};
  for (const Vec3& v : a.Vertices()) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  for (int axis = 0; axis < 3; ++axis) {
    // Every axis has to reach both faces of the box, not merely stay inside, so scaling the object
    // sets the rock's real extents.
    EXPECT_NEAR(low[axis], -0.5f, 1e-4f);
    EXPECT_NEAR(high[axis], 0.5f, 1e-4f);
  }
  EXPECT_EQ(a.Triangles().size() % 3, 0u);
  // An index outside the vertex list would make a triangle refer to a vertex that does not exist.
  EXPECT_TRUE(std::all_of(a.Triangles().begin(), a.Triangles().end(),
                          [&](int i) { return i >= 0 && i < a.VertexCount(); }));
}

TEST(RockMesh, GivesItsObjectAMeshToDraw) {
  gw::Run run;
  GameObject& rock = run.GetWorld().CreateGameObject("Rock");
  rock.AddComponent<RockMesh>();
  const MeshFilter* filter = rock.GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_TRUE(filter->SharedMesh());
  EXPECT_GT(filter->SharedMesh()->Triangles().size(), 0u);
}

TEST(GoalMarker, StandsOverTheFirstShownTargetAndHidesWithNone) {
  gw::Run run;
  World& world = run.GetWorld();
  GameObject& first = world.CreateGameObject("First");
  GameObject& second = world.CreateGameObject("Second");
  first.GetTransform().SetPosition({1, 0, 2});
  second.GetTransform().SetPosition({-4, 1, 8});
  GameObject& arrow = world.CreateGameObject("Arrow");
  GameObject& look = world.CreateGameObject("Look");
  // The look is a child, separate from the object holding the marker. Hiding the look leaves the
  // marker running, so it can show the look again later.
  look.GetTransform().SetParent(&arrow.GetTransform(), false);
  GoalMarker& marker = arrow.AddComponent<GoalMarker>();
  marker.targets = {&first, &second};
  // Without bobbing the height is fixed, which allows exact comparison: a target at height 0 puts
  // the arrow at 3, and one at height 1 puts it at 4.
  marker.bob = 0;
  run.Frame();
  EXPECT_EQ(marker.Current(), &first);
  EXPECT_EQ(arrow.GetTransform().Position(), (Vec3{1, 3, 2}));

  first.SetActive(false);  // done: on to the next
  run.Frame();
  EXPECT_EQ(arrow.GetTransform().Position(), (Vec3{-4, 4, 8}));
  EXPECT_TRUE(look.ActiveSelf());

  world.Destroy(second);
  run.Frame();
  run.Frame();
  EXPECT_EQ(marker.Current(), nullptr);
  EXPECT_FALSE(look.ActiveSelf()) << "nothing to mark: the look is hidden";
  // An earlier target that is shown again is picked up again; the marker does not treat a hidden
  // target as finished for good.
  first.SetActive(true);
  run.Frame();
  EXPECT_TRUE(look.ActiveSelf());
}

}  // namespace
}  // namespace gw
