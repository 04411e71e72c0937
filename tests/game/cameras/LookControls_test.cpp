// The other look controls: the driving camera's frame per machine, the aim camera, the cab's
// steering wheel, the sky and to-and-fro animators, the road-site camera button and the developer
// capture camera.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/cameras/AimCamera.h"
#include "game/cameras/ChaseCameraFrame.h"
#include "game/cameras/RotationToandFro.h"
#include "game/cameras/ScreenShotScript.h"
#include "game/cameras/SkyboxRotation.h"
#include "game/cameras/SteeringWheelRotation.h"
#include "game/cameras/VehicleCameraChange.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// Compares axis by axis, so the tolerance bounds each component and not the distance between the
// two points. A failure is reported inside this helper: it tells the axis but not which check of
// the test called it.
void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Each machine frames the driving camera its own way, from the first frame it is followed; a
// machine the camera has left no longer touches it.
TEST(ChaseCameraFrame, TheDrivingCameraTakesTheFrameOfTheMachineItFollows) {
  gw::Run run;
  World& world = run.GetWorld();
  GameObject& camera = world.CreateGameObject("MainCamera");
  DrivingCamera& driving = camera.AddComponent<DrivingCamera>();
  GameObject& crusher = world.CreateGameObject("RockBreaker");
  ChaseCameraFrame& close = crusher.AddComponent<ChaseCameraFrame>();
  close.distance = 6.5f;
  close.height = 7.5f;
  close.lookAtHeight = 0;
  close.lookAhead = 3.5f;
  GameObject& excavator = world.CreateGameObject("Excavator");
  excavator.GetTransform().SetPosition({20, 0, 0});
  ChaseCameraFrame& wide = excavator.AddComponent<ChaseCameraFrame>();
  wide.distance = 12;
  wide.height = 8;
  wide.lookAtHeight = 1;
  wide.lookAhead = 0;

  driving.SetTarget(&crusher);
  // A single frame must be enough: the camera has to stand at the machine's framing at once,
  // without easing in from where it was.
  run.Frame();
  ExpectNear(camera.GetTransform().Position(), {0, 7.5f, -6.5f}, 1e-4f);
  // The camera looks from (0, 7.5, -6.5) at a point 3.5 ahead of the machine at height 0, which is
  // 7.5 down and 6.5 + 3.5 = 10 forward.
  ExpectNear(camera.GetTransform().Forward(), glm::normalize(Vec3(0, -7.5f, 10)), 1e-4f);

  driving.SetTarget(&excavator);
  run.Frame();
  ExpectNear(camera.GetTransform().Position(), {20, 8, -12}, 1e-4f);
  // From height 8 down to the look-at height 1 is 7, and without look-ahead the forward part is
  // just the distance of 12.
  ExpectNear(camera.GetTransform().Forward(), glm::normalize(Vec3(0, -7, 12)), 1e-4f);
  EXPECT_FLOAT_EQ(driving.lookAhead, 0) << "the crusher's frame is left behind";
}

TEST(AimCamera, OrbitsOnASphereWhileDraggedAndNotWhileLeftAltIsHeld) {
  gw::Run run;
  Input& input = run.Get<Input>();
  GameObject& target = run.GetWorld().CreateGameObject("Excavator");
  target.GetTransform().SetPosition({1, 0, 1});
  GameObject& camera = run.GetWorld().CreateGameObject("MainCamera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();
  AimCamera& aim = camera.AddComponent<AimCamera>();
  aim.target = &target.GetTransform();
  run.Frame();
  // The orbit starts 5 units from the target along +z: the target's z of 1 plus 5 gives 6, with x
  // and y unchanged.
  ExpectNear(camera.GetTransform().Position(), {1, 0, 6}, 1e-4f);
  ExpectNear(camera.GetTransform().Forward(), {0, 0, -1}, 1e-4f);

  // The pointer is put in place and given a frame before the press, so the jump to the start point
  // is not part of the drag. Each further frame then moves it 10 pixels to the right.
  auto drag = [&](int frames) {
    input.MovePointer({100, 100});
    run.Frame();
    input.PointerDown({100, 100});
    run.Frame();
    for (int i = 1; i <= frames; ++i) {
      input.MovePointer({100.0f + 10.0f * i, 100});
      run.Frame();
    }
    input.PointerUp();
    run.Frame();
  };
  // The same drag is made twice, first with the key held and then without it, so that the key
  // alone explains the difference.
  input.KeyDown(Key::LeftAlt);
  drag(10);
  ExpectNear(camera.GetTransform().Position(), {1, 0, 6}, 1e-4f);
  input.KeyUp(Key::LeftAlt);
  // Gives the key release a frame of its own before the next drag begins.
  run.Frame();
  drag(10);  // 10 frames of 1 unit of "Mouse X": 50 degrees round
  const Vec3 p = camera.GetTransform().Position();
  EXPECT_NEAR(glm::length(p - Vec3(1, 0, 1)), 5.0f, 1e-4f) << "on the sphere";
  // 10 units turn the camera by 50 degrees, so 5 degrees a unit. On a radius of 5 that puts it 5 x
  // sin(50) = 3.83 to the side of the target.
  EXPECT_NEAR(p.x - 1, 5.0f * std::sin(50.0f * Deg2Rad), 1e-3f);
  ExpectNear(camera.GetTransform().Forward(), glm::normalize(Vec3(1, 0, 1) - p), 1e-4f);
}

TEST(SteeringWheelRotation, FollowsTheExcavatorsSteeringAndComesBack) {
  gw::Run run;
  GameObject& excavator = run.GetWorld().CreateGameObject("Excavator");
  excavator.SetTag("Excavator");
  VehicleController& vehicle = excavator.AddComponent<VehicleController>();
  GameObject& wheel = run.GetWorld().CreateGameObject("SteeringWheel", &excavator.GetTransform());
  // The wheel starts tilted, so steering has to be added to this rest rotation; writing a plain
  // angle over it would lose the 30 degrees.
  wheel.GetTransform().SetLocalEulerAngles({30, 0, 0});
  const Quat rest = wheel.GetTransform().LocalRotation();
  SteeringWheelRotation& steering = wheel.AddComponent<SteeringWheelRotation>();
  steering.steerWheel = &wheel.GetTransform();

  vehicle.steerInput = 0.5f;  // standing still: half of the low-speed angle, ten times over
  run.PlayFor(2);
  // The full low-speed angle works out at 32 degrees: 0.5 x 32 x 10 = 160. With the rest rotation
  // on the left, the turn is about the wheel's own tilted axis.
  EXPECT_NEAR(Angle(wheel.GetTransform().LocalRotation(), rest * AngleAxis(160, vec3::Up)), 0,
              0.1f);
  vehicle.steerInput = 0;
  run.PlayFor(2);
  EXPECT_NEAR(Angle(wheel.GetTransform().LocalRotation(), rest), 0, 0.1f);
  steering.controlled = false;
  // Full steering would turn the wheel well away from rest if the switch were ignored.
  vehicle.steerInput = 1;
  run.PlayFor(1);
  EXPECT_NEAR(Angle(wheel.GetTransform().LocalRotation(), rest), 0, 0.1f) << "not controlled";
}

TEST(SceneryAnimators, TheSkyTurnsSteadilyAndTheLampSwingsToAndFro) {
  gw::Run run;
  // A start value other than zero shows that the animator adds to the stored rotation.
  run.Get<RenderSettings>().skybox->SetFloat("_Rotation", 10);
  GameObject& sky = run.GetWorld().CreateGameObject("Sky");
  sky.AddComponent<SkyboxRotation>().RotationSpeed = 3;
  GameObject& lamp = run.GetWorld().CreateGameObject("Lamp");
  RotationToandFro& swing = lamp.AddComponent<RotationToandFro>();
  swing.Rotation = {0, 0, 40};
  // This is the time for one way only: 1 s out to 40 degrees and another second back to 0.
  swing.AnimationTime = 1;
  run.PlayFor(0.5);
  EXPECT_NEAR(lamp.GetTransform().LocalEulerAngles().z, 20, 3.0f) << "half way, eased";
  run.PlayFor(0.5);
  EXPECT_NEAR(lamp.GetTransform().LocalEulerAngles().z, 40, 1.0f);
  run.PlayFor(1);
  // The angle may be read back just below 360 when the lamp is a little short of zero, so the
  // difference is taken round the circle.
  EXPECT_NEAR(DeltaAngle(0, lamp.GetTransform().LocalEulerAngles().z), 0, 1.0f) << "and back";
  // 0.5 + 0.5 + 1 = 2 s have been played, at 3 degrees a second: 10 + 6 = 16.
  EXPECT_NEAR(run.Get<RenderSettings>().skybox->GetFloat("_Rotation"), 10 + 3 * 2.0f, 0.1f);
}

TEST(VehicleCameraChange, CyclesDrivingAimAndSideModes) {
  gw::Run run;
  auto& change =
      run.GetWorld().CreateGameObject("CameraButton").AddComponent<VehicleCameraChange>();
  // The mode before the first press is recorded too, so four presses give five entries and show
  // the wrap from 2 back to 0.
  std::vector<int> modes{change.Mode()};
  for (int i = 0; i < 4; ++i) {
    change.CameraChange();
    modes.push_back(change.Mode());
  }
  EXPECT_EQ(modes, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(ScreenShotScript, FTakesOneNumberedPictureWithASafeNameAndPTogglesThePause) {
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("gw-shots-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    gw::Run run;
    run.Get<Files>().SetPersistentDataPath(dir);
    // The stored number is that of the last picture: 4 here, so the next one is 5, and 5 is stored
    // back.
    SavedProgress().SetInt(keys::ImageName, 4);
    Input& input = run.Get<Input>();
    auto& shots = run.GetWorld().CreateGameObject("ShotCamera").AddComponent<ScreenShotScript>();
    // Only the last part of this prefix may reach the file name; the picture still has to land
    // directly in the data directory.
    shots.ImagePrefix = "../../shots/Image ";
    run.Frame();
    input.PressKey(Key::F);
    run.Frames(3);
    EXPECT_EQ(run.Get<ScreenCapture>().Written(), (std::vector<fs::path>{dir / "Image 5.png"}));
    EXPECT_TRUE(fs::exists(dir / "Image 5.png"));
    EXPECT_EQ(SavedProgress().GetInt(keys::ImageName), 5);

    input.PressKey(Key::P);
    run.Frames(2);
    EXPECT_FLOAT_EQ(run.GetTime().timeScale, 0.0f);
    input.PressKey(Key::P);
    run.Frames(2);
    EXPECT_FLOAT_EQ(run.GetTime().timeScale, 1.0f);
  }
  fs::remove_all(dir);
}

TEST(ScreenShotScript, RecordingCapturesAboutTwelveFramesAGameSecondUntilO) {
  fs::path dir = fs::temp_directory_path() / ("gw-frames-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  {
    gw::Run run;
    run.Get<Files>().SetPersistentDataPath(dir);
    Input& input = run.Get<Input>();
    auto& shots = run.GetWorld().CreateGameObject("ShotCamera").AddComponent<ScreenShotScript>();
    run.Frame();
    input.PressKey(Key::I);
    // Lets the key press take effect before the baselines for time and picture count are read.
    run.PlayFor(0.1);
    EXPECT_TRUE(shots.TakingScreenShots);
    // The rate is measured in game time, since the game clock runs behind the played time while
    // frames are being written.
    const double gameStart = run.GetTime().time;
    const size_t before = run.Get<ScreenCapture>().Written().size();
    run.PlayFor(3);
    const double played = run.GetTime().time - gameStart;
    const size_t frames = run.Get<ScreenCapture>().Written().size() - before;
    // A frame is due once 1/12 s has passed: on whole frames of 1/60 s that is every 0.1 s.
    EXPECT_GE(static_cast<double>(frames), played * 9) << played;
    // One picture per 0.1 s makes about 10 a game second, between the bounds of 9 and 12. The
    // extra 1 allows for a picture already due when counting began.
    EXPECT_LE(static_cast<double>(frames), played * 12 + 1) << played;
    EXPECT_LT(played, 2.9) << "the game stands still while a frame is written";
    input.PressKey(Key::O);
    // Recording may be stopped while a frame is being written, so the clock must also be back at
    // full speed afterwards.
    run.PlayFor(0.5);
    EXPECT_FALSE(shots.TakingScreenShots);
    EXPECT_FLOAT_EQ(run.GetTime().timeScale, 1.0f);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gw
