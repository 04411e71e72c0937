// Cost of a physics step on a busy scene.
//
// Scene: 200 dynamic bodies bouncing in a walled arena, N static trigger volumes over the
// floor and N / 2 kinematic objects resting inside them; every collider's object carries a
// component that counts its messages.
//
// The arena (BM_PhysicsStep, run with --benchmark_filter=all) shows the step growing with N.
// The printed goals: in a field of 1000 static trigger patches with 50 moving bodies in nested
// hierarchies, what the engine adds to Bullet's own step (sync, write-back, contacts) is at
// most 25 % of it; an idle static collider costs at most 0.2 us a step.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  box.SetFriction(0);
  box.SetBounciness(1);
  go.AddComponent<MessageCounter>();
  return go;
}

std::unique_ptr<Run> BuildScene(int triggers) {
  Run::Options options;
  options.clock = std::make_unique<VirtualClock>(0.02);  // one fixed step per frame
  auto run = std::make_unique<Run>(std::move(options));
  Run& r = *run;
  Physics::SetGravity(r.GetWorld(), {0, 0, 0});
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

// ---- a field: static trigger patches and moving machines in nested hierarchies ----------

// Moves its object along x and back, as game code moves a machine's root.
class Shuttle : public Behaviour {
 public:
  float speed = 2.0f;
  void FixedUpdate() override {
    Transform& t = GetTransform();
    Vec3 p = t.Position();
    p.x += speed * 0.02f;
    if (p.x > 18 || p.x < -18) speed = -speed;
    t.SetPosition(p);
  }
};

// 1000 static trigger patches on a ground (Field/Row/Patch) and 50 moving bodies, each at
// the bottom of a chain of four objects (Machine/Frame/Mount/Body, with a collider on a
// child of the body): 25 dynamic ones rolling over the patches and 25 kinematic ones whose
// machine root game code drives.
std::unique_ptr<Run> BuildField(int patches, int movers) {
  Run::Options options;
  options.clock = std::make_unique<VirtualClock>(0.02);
  auto run = std::make_unique<Run>(std::move(options));
  Run& r = *run;
  World& w = r.GetWorld();
  Physics::SetGravity(r.GetWorld(), {0, 0, 0});
  Box(r, "Ground", {0, -0.5f, 0}, {kArena, 1, kArena}, false);
  GameObject& field = w.CreateGameObject("Field");
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(patches))));
  const float cell = (kArena - 4) / static_cast<float>(side);
  for (int row = 0, made = 0; made < patches; ++row) {
    GameObject& line = w.CreateGameObject("Row" + std::to_string(row), &field.GetTransform());
    for (int c = 0; c < side && made < patches; ++c, ++made) {
      GameObject& patch = w.CreateGameObject("Patch", &line.GetTransform());
      patch.GetTransform().SetPosition(
          {-kArena / 2 + 2 + cell * (c + 0.5f), 0.25f, -kArena / 2 + 2 + cell * (row + 0.5f)});
      BoxCollider& box = patch.AddComponent<BoxCollider>();
      box.SetSize({cell * 0.8f, 0.5f, cell * 0.8f});
      box.SetIsTrigger(true);
      patch.AddComponent<MessageCounter>();
    }
  }
  Random& random = r.GetRandom();
  for (int i = 0; i < movers; ++i) {
    GameObject& machine = w.CreateGameObject("Machine" + std::to_string(i));
    machine.GetTransform().SetPosition(
        {random.Range(-17.0f, 17.0f), 0.0f, random.Range(-17.0f, 17.0f)});
    GameObject& frame = w.CreateGameObject("Frame", &machine.GetTransform());
    GameObject& mount = w.CreateGameObject("Mount", &frame.GetTransform());
    mount.GetTransform().SetLocalPosition({0, 0.1f, 0});
    GameObject& body = w.CreateGameObject("Body", &mount.GetTransform());
    body.GetTransform().SetLocalPosition({0, 0.5f, 0});
    Rigidbody& rb = body.AddComponent<Rigidbody>();
    GameObject& shell = w.CreateGameObject("Shell", &body.GetTransform());
    shell.GetTransform().SetLocalPosition({0, 0.1f, 0});
    BoxCollider& box = shell.AddComponent<BoxCollider>();
    box.SetSize({0.8f, 0.6f, 0.8f});
    body.AddComponent<MessageCounter>();
    if (i % 2 == 0) {
      rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
      rb.velocity = {random.Range(-4.0f, 4.0f), 0, random.Range(-4.0f, 4.0f)};
    } else {
      rb.isKinematic = true;
      machine.AddComponent<Shuttle>().speed = random.Range(1.0f, 3.0f);
    }
  }
  r.Frames(25);
  return run;
}

// Static colliders that never move: rocks lying about, four deep (Site/Area/Pile/Rock) as a
// level's props are.
std::unique_ptr<Run> BuildRocks(int rocks) {
  Run::Options options;
  options.clock = std::make_unique<VirtualClock>(0.02);
  auto run = std::make_unique<Run>(std::move(options));
  Run& r = *run;
  World& w = r.GetWorld();
  Box(r, "Ground", {0, -0.5f, 0}, {400, 1, 400}, false);
  GameObject& site = w.CreateGameObject("Site");
  GameObject& area = w.CreateGameObject("Area", &site.GetTransform());
  area.GetTransform().SetLocalPosition({1, 0, 1});
  Random& random = r.GetRandom();
  GameObject* pile = nullptr;
  for (int i = 0; i < rocks; ++i) {
    if (i % 100 == 0) pile = &w.CreateGameObject("Pile", &area.GetTransform());
    GameObject& rock = w.CreateGameObject("Rock", &pile->GetTransform());
    rock.GetTransform().SetPosition(
        {random.Range(-190.0f, 190.0f), 0.4f, random.Range(-190.0f, 190.0f)});
    rock.AddComponent<SphereCollider>().SetRadius(0.4f);
  }
  r.Frames(25);
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

constexpr int kRepetitions = 7;

// Median over repetitions of the per-step means of a run of `steps` frames.
struct FieldFigures {
  double bulletUs, engineUs, syncUs, writeBackUs, dispatchUs, overheadPct, pairs;
};

FieldFigures MeasureField(int patches, int movers, int steps) {
  std::unique_ptr<Run> run = BuildField(patches, movers);
  PhysicsWorld& physics = run->Get<PhysicsWorld>();
  std::vector<double> bullet, engine, sync, writeBack, dispatch, overhead, pairs;
  for (int rep = 0; rep < kRepetitions; ++rep) {
    Totals t;
    for (int i = 0; i < steps; ++i) {
      run->Frame();
      t.Add(physics.LastStep());
    }
    const double n = t.steps;
    bullet.push_back(t.simulate / n * 1e6);
    engine.push_back((t.sync + t.writeBack + t.dispatch) / n * 1e6);
    sync.push_back(t.sync / n * 1e6);
    writeBack.push_back(t.writeBack / n * 1e6);
    dispatch.push_back(t.dispatch / n * 1e6);
    overhead.push_back(100.0 * (t.sync + t.writeBack + t.dispatch) / t.simulate);
    pairs.push_back(t.pairs / n);
  }
  return {Median(bullet),   Median(engine),   Median(sync), Median(writeBack),
          Median(dispatch), Median(overhead), Median(pairs)};
}

// Median whole-step time (engine and Bullet) of a world of `rocks` idle static colliders.
double MeasureRocks(int rocks, int steps) {
  std::unique_ptr<Run> run = BuildRocks(rocks);
  PhysicsWorld& physics = run->Get<PhysicsWorld>();
  std::vector<double> step;
  for (int rep = 0; rep < kRepetitions; ++rep) {
    Totals t;
    for (int i = 0; i < steps; ++i) {
      run->Frame();
      t.Add(physics.LastStep());
    }
    step.push_back((t.sync + t.simulate + t.writeBack + t.dispatch) / t.steps * 1e6);
  }
  return Median(step);
}

void PrintField() {
  std::printf(
      "\nfield: 1000 static trigger patches, 50 moving bodies 4 deep (medians of %d x 500 "
      "steps)\n",
      kRepetitions);
  const FieldFigures f = MeasureField(1000, 50, 500);
  std::printf(
      "  bullet step %.1f us; engine %.1f us (sync %.1f, write-back %.1f, contacts %.1f); "
      "%.1f touching pairs\n",
      f.bulletUs, f.engineUs, f.syncUs, f.writeBackUs, f.dispatchUs, f.pairs);
  std::printf("  engine overhead / bullet step: %.1f%% (goal <= 25%%)\n", f.overheadPct);
}

void PrintRocks() {
  std::printf("\nidle static colliders (medians of %d x 200 steps)\n", kRepetitions);
  const double none = MeasureRocks(0, 200);
  std::printf("%8s %12s %20s\n", "rocks", "step_us", "us per collider");
  for (int rocks : {1000, 7000}) {
    const double step = MeasureRocks(rocks, 200);
    std::printf("%8d %12.1f %20.3f\n", rocks, step, (step - none) / rocks);
  }
  std::printf("goal: <= 0.2 us per idle collider per step\n");
}

}  // namespace

// Runs the benchmarks named on the command line (none by default: --benchmark_filter=all
// for the arena), then prints the goals' figures as medians of repetitions: both, or only
// the one named ("field" or "rocks", to profile one of them).
int main(int argc, char** argv) {
  bool filtered = false;
  for (int i = 1; i < argc; ++i)
    filtered |= std::string_view(argv[i]).starts_with("--benchmark_filter");
  benchmark::Initialize(&argc, argv);
  std::string_view only;
  if (argc == 2 && (argv[1] == std::string_view("field") || argv[1] == std::string_view("rocks")))
    only = argv[--argc];
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (filtered) benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (only != "rocks") PrintField();
  if (only != "field") PrintRocks();
  return 0;
}
