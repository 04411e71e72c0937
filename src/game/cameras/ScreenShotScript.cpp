#include "game/cameras/ScreenShotScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Run.h"
#include "engine/input/Input.h"
#include "engine/platform/ScreenCapture.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/cameras/LookInput.h"

namespace gw {

namespace {
void SetTimeScale(Run& run, float scale) { run.GetTime().timeScale = scale; }
}  // namespace

void ScreenShotScript::Start() { imageName_ = SavedProgress(GetRun()).GetInt(keys::ImageName); }

void ScreenShotScript::FixedUpdate() {
  GetRun().Get<Input>().SetCursorLocked(LockCurser);
  if (!StartRecording_) {
    TakingScreenShots = false;
    SetTimeScale(GetRun(), 1.0f);
  } else {
    TakingScreenShots = true;
  }
}

void ScreenShotScript::Update() {
  Time& time = GetRun().GetTime();
  // Moving keeps working while the game is paused for a shot.
  if (AllowMovement) Move(time.unscaledDeltaTime);
  const Input& input = GetRun().Get<Input>();
  // The keys are read every frame: a recording stops the clock every other frame, and a
  // stopped clock runs no physics steps, so a press read there could be missed.
  if (input.GetKeyUp(Key::F)) TakeScreenShot();
  if (input.GetKeyUp(Key::I)) StartRecording_ = true;
  if (input.GetKeyUp(Key::O)) {
    StartRecording_ = false;
    TakingScreenShots = false;
    if (inScreenShot_) SetTimeScale(GetRun(), 1.0f);  // the frozen frame's capture is cancelled
    inScreenShot_ = false;
  }
  if (input.GetKeyUp(Key::P)) {
    paused_ = !paused_;
    SetTimeScale(GetRun(), paused_ ? 0.0f : 1.0f);
  }
  if (!TakingScreenShots) return;
  // A sequence frame: the game stands still for the frame its capture is written in, then
  // plays on for 1 / VideoRecordingFPS seconds until the next one.
  if (inScreenShot_) {
    inScreenShot_ = false;
    SetTimeScale(GetRun(), 1.0f);
  }
  CurrentTime += time.deltaTime;
  if (CurrentTime > 1.0f / static_cast<float>(std::max(VideoRecordingFPS, 1))) {
    CurrentTime = 0.0f;
    SetTimeScale(GetRun(), 0.0f);
    inScreenShot_ = true;
    TakeScreenShot();
  }
}

void ScreenShotScript::TakeScreenShot() {
  imageName_ = SaturatingAdd(std::max(imageName_, 0), 1);
  SavedProgress(GetRun()).SetInt(keys::ImageName, imageName_);
  // The capture service reduces the name to one safe file name in the data directory.
  GetRun().Get<ScreenCapture>().CaptureScreenshot(ImagePrefix + std::to_string(imageName_) + ".png",
                                                  resolutionX);
}

void ScreenShotScript::Move(float dt) {
  Transform& t = GetTransform();
  const float step = MoveSpeed * dt;
  const Input& input = GetRun().Get<Input>();
  if (input.GetKey(Key::W)) t.Translate(vec3::Forward * step);
  if (input.GetKey(Key::S)) t.Translate(-vec3::Forward * step);
  if (input.GetKey(Key::A)) t.Translate(-vec3::Right * step);
  if (input.GetKey(Key::D)) t.Translate(vec3::Right * step);
  Look();

  const float scroll = input.MouseScrollDelta();
  if (scroll != 0.0f && std::isfinite(scroll)) {
    ZoomAmount = std::clamp(ZoomAmount + scroll, -MaxZoom, MaxZoom);
    const float room = std::max(0.0f, MaxZoom - std::abs(ZoomAmount));
    const float amount = std::min(std::abs(scroll), room) * ZoomSpeed * (scroll > 0 ? 1.0f : -1.0f);
    t.Translate(vec3::Forward * amount);
  }
}

void ScreenShotScript::Look() {
  Transform& t = GetTransform();
  const Input& input = GetRun().Get<Input>();
  const float dx = LookAxis(input, "Mouse X");
  const float dy = LookAxis(input, "Mouse Y");
  if (axes == RotationAxes::MouseX) {
    t.Rotate({0.0f, dx * sensitivityX, 0.0f});
    return;
  }
  rotationY_ = std::clamp(rotationY_ + dy * sensitivityY, minimumY_, maximumY_);
  float yaw = t.LocalEulerAngles().y;
  if (axes == RotationAxes::MouseXAndY) yaw += dx * sensitivityX;
  t.SetLocalEulerAngles({-rotationY_, yaw, 0.0f});
}

}  // namespace gw
