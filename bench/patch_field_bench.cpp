// Fields of crop patches at the game's real scale: 1 000, 4 000 and 16 000 static trigger
// boxes (1.2 m tiles, 0.4 m high, on a ground), either touching (a tile every 1.2 m, as a
// field is laid) or with gaps (every 1.5 m), in a level that starts hidden, as a level's
// content does until the level starts. Four machines cross the field: two dynamic bodies and
// two kinematic ones that game code drives, each entering and leaving patches.
//
// For every field: the longest frame of switching the level on (the SetActive and the ten
// frames after it), the mean frame while the machines cross it and while they drive beside it
// (the field resting), the longest frame of leaving it (the scene unloaded, and the next
// frame), and the memory the level holds in use once it is on (malloc's bytes in use, against
// before its objects were made). Frames are this thread's cpu time, which the other programs
// of a shared machine do not stretch; every figure is the median of several fields built
// afresh.
//
// Each figure is printed in milliseconds (or MB) and as a ratio against its fair floor: a
// touching field's mean frames against the same field with gaps; every other figure against
// the same field whose patches have no collider (the objects the engine handles anyway, so the
// ratio is what the physics adds). Then the growth of each figure from 1 000 to 4 000 and
// from 4 000 to 16 000 patches (4x the patches each).
//
// Goals: a touching field's mean frame within 1.2x of the field with gaps at 1 000 and 4 000;
// no frame over 4 ms switching a level of 4 000 touching patches on or leaving it; every
// figure grows within 5x for 4x the patches.
//
// "staged": the longest level-start frame when the hidden level's colliders are staged ahead
// (Physics::StageHidden, a slice a frame) against building them in the frame it switches on.
// "one PATCHES touching|gaps": one field's figures, 20 times, to profile (GW_BENCH_FRAMES=1
// prints every start and leave frame, GW_BENCH_STAGED=1 stages the level ahead).

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Run.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace gw;

constexpr double kStartGoalMs = 4.0;
constexpr double kTouchingGoal = 1.2;
constexpr double kGrowthGoal = 5.0;
constexpr int kMeanFrames = 300;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double HeapMb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// A patch hears what crosses it, as a crop patch does.
class PatchCounter : public Behaviour {
 public:
  int heard = 0;
  void OnTriggerEnter(Collider&) override { ++heard; }
  void OnTriggerExit(Collider&) override { ++heard; }
};

// Drives its kinematic machine to and fro across the field along x.
class Shuttle : public Behaviour {
 public:
  float speed = 3.0f, reach = 10.0f;
  void FixedUpdate() override {
    Transform& t = GetTransform();
    Vec3 p = t.Position();
    p.x += speed * 0.02f;
    if (p.x > reach || p.x < -reach) speed = -speed;
    t.SetPosition(p);
  }
};

enum class Layout { Touching, Gaps, NoColliders };

struct Field {
  std::unique_ptr<Run> run;
  GameObject* level = nullptr;
  std::vector<GameObject*> machines;
  float half = 0;  // half the field's side
  double heapBeforeLevel = 0;
};

Field Build(int patches, Layout layout) {
  Run::Options options;
  options.clock = std::make_unique<VirtualClock>(0.02);  // one fixed step per frame
  Field f;
  f.run = std::make_unique<Run>(std::move(options));
  World& w = f.run->GetWorld();
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(patches))));
  const float pitch = layout == Layout::Touching ? 1.2f : 1.5f;
  const float extent = side * pitch;
  GameObject& ground = w.CreateGameObject("Ground");
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().SetSize({extent + 20, 1, extent + 20});
  // Machines start off the field and cross it: a dynamic one each way, a kinematic one in two
  // lanes.
  const float half = extent / 2;
  for (int i = 0; i < 4; ++i) {
    GameObject& machine = w.CreateGameObject("Machine" + std::to_string(i));
    f.machines.push_back(&machine);
    const float lane = -half + extent * (0.2f + 0.2f * i);
    machine.GetTransform().SetPosition({i % 2 ? half + 2 : -half - 2, 0.6f, lane});
    machine.AddComponent<BoxCollider>().SetSize({2, 1, 2});
    Rigidbody& rb = machine.AddComponent<Rigidbody>();
    if (i < 2) {
      rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
      rb.useGravity = false;
      rb.velocity = {i % 2 ? -4.0f : 4.0f, 0, 0};
    } else {
      rb.isKinematic = true;
      Shuttle& s = machine.AddComponent<Shuttle>();
      s.reach = half + 2;
      s.speed = i % 2 ? -3.0f : 3.0f;
    }
  }
  f.heapBeforeLevel = HeapMb();
  GameObject& level = w.CreateGameObject("Level");
  level.SetActive(false);
  GameObject* row = nullptr;
  for (int i = 0; i < patches; ++i) {
    if (i % side == 0)
      row = &w.CreateGameObject("Row" + std::to_string(i / side), &level.GetTransform());
    GameObject& patch = w.CreateGameObject("Patch", &row->GetTransform());
    patch.GetTransform().SetPosition(
        {-half + pitch * (i % side + 0.5f), 0.2f, -half + pitch * (i / side + 0.5f)});
    if (layout != Layout::NoColliders) {
      BoxCollider& box = patch.AddComponent<BoxCollider>();
      box.SetSize({1.2f, 0.4f, 1.2f});
      box.SetIsTrigger(true);
    }
    patch.AddComponent<PatchCounter>();
  }
  f.level = &level;
  f.half = half;
  f.run->Frames(30);
  return f;
}

double TimedFrame(Run& run) {
  const double begin = ThreadCpuMs();
  run.Frame();
  return ThreadCpuMs() - begin;
}

struct Figures {
  double startMs = 0, meanMs = 0, leaveMs = 0, memoryMb = 0;
  double besideMs = 0;  // mean frame with the machines driving beside the field
};

// Moves every machine `dz` across its lane.
void Shift(Field& f, float dz) {
  for (GameObject* m : f.machines) {
    Transform& t = m->GetTransform();
    t.SetPosition(t.Position() + Vec3(0, 0, dz));
  }
}

double MeanFrame(Run& run) {
  double total = 0;
  for (int i = 0; i < kMeanFrames; ++i) total += TimedFrame(run);
  return total / kMeanFrames;
}

Figures Measure(int patches, Layout layout, bool staged) {
  Field f = Build(patches, layout);
  Run& run = *f.run;
  Figures out;
  if (staged) {
    // Staged while hidden, a slice a frame, until every collider is built.
    Physics::StageHidden(*f.level);
    for (int i = 0; i < 10000 && !Physics::HiddenStaged(run.GetWorld()); ++i) run.Frame();
  }
  const double begin = ThreadCpuMs();
  f.level->SetActive(true);
  const double activate = ThreadCpuMs() - begin;
  out.startMs = activate + TimedFrame(run);
  const bool diagnose = std::getenv("GW_BENCH_FRAMES") != nullptr;
  if (diagnose) std::fprintf(stderr, "  SetActive %.3f, first frame %.3f", activate, out.startMs);
  for (int i = 0; i < 10; ++i) {
    const double ms = TimedFrame(run);
    if (diagnose) std::fprintf(stderr, " %.3f", ms);
    out.startMs = std::max(out.startMs, ms);
  }
  if (diagnose) std::fprintf(stderr, "\n");
  out.memoryMb = HeapMb() - f.heapBeforeLevel;
  out.meanMs = MeanFrame(run);
  Shift(f, 2 * f.half + 10);  // off the field: it rests while they drive
  out.besideMs = MeanFrame(run);
  const double leaveBegin = ThreadCpuMs();
  run.NotifySceneChanging();
  run.GetWorld().UnloadScene();
  out.leaveMs = ThreadCpuMs() - leaveBegin;
  const double after = TimedFrame(run);
  if (diagnose) std::fprintf(stderr, "  unload %.3f, next frame %.3f\n", out.leaveMs, after);
  out.leaveMs = std::max(out.leaveMs, after);
  return out;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

Figures MedianOf(int patches, Layout layout, bool staged = false) {
  const int repetitions = patches >= 16000 ? 3 : 5;
  std::vector<double> start, mean, leave, memory, beside;
  for (int rep = 0; rep < repetitions; ++rep) {
    const Figures f = Measure(patches, layout, staged);
    start.push_back(f.startMs);
    mean.push_back(f.meanMs);
    leave.push_back(f.leaveMs);
    memory.push_back(f.memoryMb);
    beside.push_back(f.besideMs);
  }
  return {Median(start), Median(mean), Median(leave), Median(memory), Median(beside)};
}

double Ratio(double value, double floor) { return floor > 0 ? value / floor : 0; }

void PrintScaling() {
  const int sizes[] = {1000, 4000, 16000};
  struct Row {
    Figures touching, gaps, floor;
  } rows[3];
  for (int i = 0; i < 3; ++i)
    rows[i] = {MedianOf(sizes[i], Layout::Touching), MedianOf(sizes[i], Layout::Gaps),
               MedianOf(sizes[i], Layout::NoColliders)};
  std::printf(
      "patch fields: ms of cpu (memory in MB), medians; in brackets the ratio against the fair\n"
      "floor: a touching field's mean frames against the same field with gaps, everything else\n"
      "against the same field whose patches have no collider\n");
  const char* heads[] = {"level-start frame", "mean, crossing", "mean, beside", "leave frame",
                         "level memory"};
  std::printf("%7s %-9s", "patches", "field");
  for (const char* h : heads) std::printf(" %19s", h);
  std::printf("\n");
  auto cell = [](double v, double floor) {
    char text[64];
    std::snprintf(text, sizeof text, "%9.3f (%5.2fx)", v, Ratio(v, floor));
    return std::string(text);
  };
  for (int i = 0; i < 3; ++i) {
    const Row& r = rows[i];
    std::printf("%7d %-9s %19s %19s %19s %19s %19s\n", sizes[i], "touching",
                cell(r.touching.startMs, r.floor.startMs).c_str(),
                cell(r.touching.meanMs, r.gaps.meanMs).c_str(),
                cell(r.touching.besideMs, r.gaps.besideMs).c_str(),
                cell(r.touching.leaveMs, r.floor.leaveMs).c_str(),
                cell(r.touching.memoryMb, r.floor.memoryMb).c_str());
    std::printf("%7s %-9s %19s %19s %19s %19s %19s\n", "", "gaps",
                cell(r.gaps.startMs, r.floor.startMs).c_str(),
                cell(r.gaps.meanMs, r.floor.meanMs).c_str(),
                cell(r.gaps.besideMs, r.floor.besideMs).c_str(),
                cell(r.gaps.leaveMs, r.floor.leaveMs).c_str(),
                cell(r.gaps.memoryMb, r.floor.memoryMb).c_str());
    std::printf("%7s %-9s %19.3f %19.3f %19.3f %19.3f %19.3f\n", "", "floor", r.floor.startMs,
                r.floor.meanMs, r.floor.besideMs, r.floor.leaveMs, r.floor.memoryMb);
  }
  std::printf("growth for 4x the patches (goal <= %.0fx):\n", kGrowthGoal);
  std::printf("%-15s %-9s", "", "field");
  for (const char* h : heads) std::printf(" %19s", h);
  std::printf("\n");
  double worstGrowth = 0;
  for (int i = 1; i < 3; ++i) {
    for (int k = 0; k < 2; ++k) {
      const Figures& a = k == 0 ? rows[i - 1].touching : rows[i - 1].gaps;
      const Figures& b = k == 0 ? rows[i].touching : rows[i].gaps;
      const double g[] = {Ratio(b.startMs, a.startMs), Ratio(b.meanMs, a.meanMs),
                          Ratio(b.besideMs, a.besideMs), Ratio(b.leaveMs, a.leaveMs),
                          Ratio(b.memoryMb, a.memoryMb)};
      for (double x : g) worstGrowth = std::max(worstGrowth, x);
      char span[32];
      std::snprintf(span, sizeof span, "%d -> %d", sizes[i - 1], sizes[i]);
      std::printf("%-15s %-9s", span, k == 0 ? "touching" : "gaps");
      for (double x : g) std::printf(" %18.2fx", x);
      std::printf("\n");
    }
  }
  std::printf(
      "touching / gaps mean frame, machines beside the field: %.2fx at 1000, %.2fx at 4000 "
      "(goal <= %.1fx)\n",
      Ratio(rows[0].touching.besideMs, rows[0].gaps.besideMs),
      Ratio(rows[1].touching.besideMs, rows[1].gaps.besideMs), kTouchingGoal);
  std::printf(
      "touching / gaps mean frame, machines crossing it: %.2fx at 1000, %.2fx at 4000 (a touching\n"
      "  field puts 1.56x the patches under each machine)\n",
      Ratio(rows[0].touching.meanMs, rows[0].gaps.meanMs),
      Ratio(rows[1].touching.meanMs, rows[1].gaps.meanMs));
  std::printf(
      "4000 touching: level-start frame %.2f ms, leave frame %.2f ms (goal <= %.1f ms each)\n",
      rows[1].touching.startMs, rows[1].touching.leaveMs, kStartGoalMs);
  std::printf("largest growth for 4x the patches: %.2fx (goal <= %.0fx)\n", worstGrowth,
              kGrowthGoal);
}

void PrintStaged() {
  std::printf("\nlevel-start frame, touching patches: built when it switches on, staged ahead\n");
  std::printf("%7s %22s %22s\n", "patches", "built on switching on", "staged ahead");
  for (int patches : {1000, 4000, 16000}) {
    const Figures now = MedianOf(patches, Layout::Touching);
    const Figures ahead = MedianOf(patches, Layout::Touching, true);
    std::printf("%7d %19.3f ms %19.3f ms\n", patches, now.startMs, ahead.startMs);
  }
}

}  // namespace

// No argument: the scaling tables. "staged": only the level-start frame built on switching
// on against staged ahead.
int main(int argc, char** argv) {
  const std::string_view only = argc >= 2 ? argv[1] : "";
  if (only == "one" && argc == 4) {  // one field, to profile: one PATCHES touching|gaps
    const int patches = std::atoi(argv[2]);
    const Layout layout = std::string_view(argv[3]) == "gaps" ? Layout::Gaps : Layout::Touching;
    for (int rep = 0; rep < 20; ++rep) {
      const Figures f = Measure(patches, layout, std::getenv("GW_BENCH_STAGED") != nullptr);
      std::printf("start %.3f mean %.4f leave %.3f memory %.2f\n", f.startMs, f.meanMs, f.leaveMs,
                  f.memoryMb);
    }
    return 0;
  }
  if (only != "staged") PrintScaling();
  if (only == "staged") PrintStaged();
  return 0;
}
