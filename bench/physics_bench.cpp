// Cost of a physics step on a busy scene.
//
// Scene: 200 dynamic bodies bouncing in a walled arena, N static trigger volumes over the
// floor and N / 2 kinematic objects resting inside them; every collider's object carries a
// component that counts its messages.
//
// Goals: reading contacts and sending the messages ("dispatch") costs at most 25 % of
// Bullet's own step at N = 100; the step time grows linearly with N.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Run.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace gw;

class MessageCounter : public Behaviour {
 public:
  int count = 0;
  void OnTriggerEnter(Collider&) override { ++count; }
  void OnTriggerStay(Collider&) override { ++count; }
  void OnTriggerExit(Collider&) override { ++count; }
  void OnCollisionEnter(Collision&) override { ++count; }
};

constexpr float kArena = 40.0f;

GameObject& Box(Run& run, const std::string& name, Vec3 p, Vec3 size, bool trigger) {
  GameObject& go = run.GetWorld().CreateGameObject(name);
  go.GetTransform().SetPosition(p);
  BoxCollider& box = go.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  box.friction = 0;
  box.bounciness = 1;
  go.AddComponent<MessageCounter>();
  return go;
}

std::unique_ptr<Run> BuildScene(int triggers) {
  Run::Options options;
  options.clock = std::make_unique<VirtualClock>(0.02);  // one fixed step per frame
  auto run = std::make_unique<Run>(std::move(options));
  Run& r = *run;
  Physics::SetGravity({0, 0, 0});
  Box(r, "Floor", {0, -0.5f, 0}, {kArena, 1, kArena}, false);
  Box(r, "WallN", {0, 2, kArena / 2}, {kArena, 4, 1}, false);
  Box(r, "WallS", {0, 2, -kArena / 2}, {kArena, 4, 1}, false);
  Box(r, "WallE", {kArena / 2, 2, 0}, {1, 4, kArena}, false);
  Box(r, "WallW", {-kArena / 2, 2, 0}, {1, 4, kArena}, false);
  Random& random = r.GetRandom();
  for (int i = 0; i < 200; ++i) {
    Vec3 p{random.Range(-18.0f, 18.0f), 1.0f, random.Range(-18.0f, 18.0f)};
    GameObject& go = Box(r, "Body" + std::to_string(i), p, {0.8f, 0.8f, 0.8f}, false);
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb.velocity = {random.Range(-4.0f, 4.0f), 0, random.Range(-4.0f, 4.0f)};
  }
  // Trigger volumes of one size in cells of a fixed 20 x 20 grid, spread over the arena in a
  // scattered order so that the density grows evenly with N; every second one holds a
  // resting object.
  constexpr int kSide = 20;
  const float cell = (kArena - 4) / kSide;
  for (int i = 0; i < triggers; ++i) {
    const int c = (i * 151) % (kSide * kSide);  // 151 is prime to 400: every cell once
    Vec3 p{-kArena / 2 + 2 + cell * (c % kSide + 0.5f), 1.0f,
           -kArena / 2 + 2 + cell * (c / kSide + 0.5f)};
    Box(r, "Zone" + std::to_string(i), p, {1.5f, 2, 1.5f}, true);
    if (i % 2 == 0) {
      GameObject& inside =
          Box(r, "Inside" + std::to_string(i), p + Vec3(0, 0.5f, 0), {0.3f, 0.3f, 0.3f}, false);
      inside.AddComponent<Rigidbody>().isKinematic = true;
    }
  }
  r.Frames(25);  // settle the first contacts
  return run;
}

struct Totals {
  double sync = 0, simulate = 0, writeBack = 0, dispatch = 0;
  double pairs = 0;
  int steps = 0;
  void Add(const PhysicsWorld::StepStats& s) {
    sync += s.sync;
    simulate += s.simulate;
    writeBack += s.writeBack;
    dispatch += s.dispatch;
    pairs += s.touchingPairs;
    ++steps;
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  const int triggers = static_cast<int>(state.range(0));
  std::unique_ptr<Run> run = BuildScene(triggers);
  PhysicsWorld& physics = run->Get<PhysicsWorld>();
  Totals t;
  for (auto _ : state) {
    run->Frame();
    t.Add(physics.LastStep());
  }
  const double n = t.steps;
  state.counters["bullet_us"] = t.simulate / n * 1e6;
  state.counters["dispatch_us"] = t.dispatch / n * 1e6;
  state.counters["sync_us"] = t.sync / n * 1e6;
  state.counters["writeback_us"] = t.writeBack / n * 1e6;
  state.counters["dispatch_share_pct"] = 100.0 * t.dispatch / t.simulate;
  state.counters["touching_pairs"] = t.pairs / n;
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs the benchmarks, then prints the two goals as one table.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\nsteps of 200 bodies, N triggers, N/2 objects inside (2000 steps each)\n");
  std::printf("%8s %12s %12s %12s %12s %10s %18s %14s\n", "N", "step_us", "bullet_us",
              "dispatch_us", "sync_us", "share", "us per trigger +", "pairs");
  // Linear growth shows as a steady cost per added trigger (and its object inside).
  double lastStep = 0;
  int lastTriggers = 0;
  for (int triggers : {25, 50, 100, 200, 400}) {
    std::unique_ptr<Run> run = BuildScene(triggers);
    PhysicsWorld& physics = run->Get<PhysicsWorld>();
    Totals t;
    for (int i = 0; i < 2000; ++i) {
      run->Frame();
      t.Add(physics.LastStep());
    }
    const double n = t.steps;
    const double step = (t.sync + t.simulate + t.writeBack + t.dispatch) / n * 1e6;
    const double marginal = lastTriggers ? (step - lastStep) / (triggers - lastTriggers) : 0;
    std::printf("%8d %12.1f %12.1f %12.1f %12.1f %9.1f%% %18.2f %14.1f\n", triggers, step,
                t.simulate / n * 1e6, t.dispatch / n * 1e6, t.sync / n * 1e6,
                100.0 * t.dispatch / t.simulate, marginal, t.pairs / n);
    lastStep = step;
    lastTriggers = triggers;
  }
  std::printf("goals: share <= 25%% at N = 100; step time linear in N\n");
  return 0;
}
