// Two runs in one process, as two tests or a tool beside the game have them: whatever is
// reached through one run's world, component or services stays in that run, even while the
// other run is the most recent one alive.

#include "engine/core/Run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/LiveList.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactFeed.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Files.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/vehicle/Joystick.h"
#include "engine/vehicle/Tween.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

class Heard : public Behaviour {
 public:
  int enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

class Waiter : public Behaviour {
 public:
  bool waited = false;
  Sequence WaitASecond() {
    co_await Wait{1.0f};
    waited = true;
  }
};

GameObject& Box(gw::Run& run, const char* name, Vec3 at, bool trigger = false) {
  GameObject& go = run.GetWorld().CreateGameObject(name);
  go.GetTransform().SetPosition(at);
  go.AddComponent<BoxCollider>().SetIsTrigger(trigger);
  return go;
}

// `older` is made first, so `newer` is the run a process-wide "current" would name.
struct TwoRuns {
  TwoRuns() {
    std::string pattern = (fs::temp_directory_path() / "gw_runs_XXXXXX").string();
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "older");
    fs::create_directories(root / "newer");
    older.Get<Files>().SetPersistentDataPath(root / "older");
    newer.Get<Files>().SetPersistentDataPath(root / "newer");
  }
  ~TwoRuns() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
  gw::Run older;
  gw::Run newer;
};

TEST(TwoRuns, QueriesLookupsAndFilesOfOneRunNeverReachTheOther) {
  TwoRuns s;
  Box(s.older, "OlderPost", {5, 0, 0});
  Box(s.newer, "NewerPost", {-5, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(s.older.GetWorld(), {0, 0, 0}, {1, 0, 0}, hit, 10));
  EXPECT_EQ(hit.collider->Name(), "OlderPost");
  EXPECT_FALSE(Physics::Raycast(s.older.GetWorld(), {0, 0, 0}, {-1, 0, 0}, 10))
      << "the newer run's post is not in the older run's world";
  Physics::IgnoreLayerCollision(s.older.GetWorld(), 8, 9);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(s.newer.GetWorld(), 8, 9));

  // Files: each run writes into its own data directory.
  const fs::path shot = s.older.Get<ScreenCapture>().CaptureScreenshot("shot");
  s.older.Get<Analytics>().LogEvent("Started");
  s.older.Frame();
  EXPECT_EQ(shot, s.root / "older" / "shot.png");
  EXPECT_TRUE(fs::exists(s.root / "older" / "shot.png"));
  EXPECT_TRUE(fs::exists(s.root / "older" / "analytics.log"));
  EXPECT_TRUE(fs::is_empty(s.root / "newer"));

  // The main camera, the shared materials, the sound switch, the shown joysticks.
  GameObject& eye = s.older.GetWorld().CreateGameObject("Eye");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(s.older.GetWorld()), &camera);
  EXPECT_EQ(Camera::Main(s.newer.GetWorld()), nullptr);
  EXPECT_EQ(Materials::Shared(s.older.GetWorld(), "Rock"), s.older.Get<Materials>().Get("Rock"));
  EXPECT_NE(Materials::Shared(s.older.GetWorld(), "Rock"), s.newer.Get<Materials>().Get("Rock"));
  AudioListener::SetVolume(s.older.GetWorld(), 0);
  EXPECT_EQ(s.older.Get<AudioSystem>().volume, 0.0f);
  EXPECT_EQ(s.newer.Get<AudioSystem>().volume, 1.0f);
  Joystick& stick = s.older.GetWorld().CreateGameObject("Stick").AddComponent<Joystick>();
  EXPECT_EQ(s.older.Get<LiveList<Joystick>>().All().size(), 1u);
  EXPECT_TRUE(s.newer.Get<LiveList<Joystick>>().All().empty());
  stick.GetGameObject().SetActive(false);
  EXPECT_TRUE(s.older.Get<LiveList<Joystick>>().All().empty());

  // A fed contact is heard in the sensor's run.
  GameObject& zone = Box(s.older, "Zone", {0, 50, 0}, true);
  Heard& heard = zone.AddComponent<Heard>();
  ContactFeed::TriggerEnter(*zone.GetComponent<BoxCollider>(),
                            *s.older.GetWorld().Find("OlderPost")->GetComponent<BoxCollider>());
  EXPECT_EQ(heard.enters, 1);
}

TEST(TwoRuns, WaitsAndTweensKeepTheirOwnRunsTime) {
  TwoRuns s;
  s.newer.PlayFor(10.0);  // the newer run's clock is far ahead

  Waiter& waiter = s.older.GetWorld().CreateGameObject("Waiter").AddComponent<Waiter>();
  waiter.StartSequence(waiter.WaitASecond());
  Transform& crate = s.older.GetWorld().CreateGameObject("Crate").GetTransform();
  TweenHandle move = Tween::Move(crate, {4, 0, 0}, 1.0f);
  float fill = 0;
  Tween::Value(s.older.GetWorld(), 0, 10, 1.0f, [&](float v) { fill = v; });
  s.older.PlayFor(0.5);
  EXPECT_FALSE(waiter.waited);
  EXPECT_GT(crate.Position().x, 0.0f) << "the tween runs in the run of its target";
  s.older.PlayFor(0.6);
  EXPECT_TRUE(waiter.waited) << "the first wait counts from the older run's clock";
  EXPECT_EQ(crate.Position(), (Vec3{4, 0, 0}));
  EXPECT_EQ(fill, 10.0f);
  EXPECT_EQ(s.newer.Get<TweenSystem>().ActiveCount(), 0u);

  // A handle kept past its run does nothing.
  auto gone = std::make_unique<gw::Run>();
  TweenHandle kept =
      Tween::Move(gone->GetWorld().CreateGameObject("Box").GetTransform(), {1, 0, 0}, 5.0f);
  EXPECT_TRUE(kept.IsActive());
  gone.reset();
  EXPECT_FALSE(kept.IsActive());
  kept.Kill(true);
  EXPECT_FALSE(move.IsActive());
}

}  // namespace
}  // namespace gw
