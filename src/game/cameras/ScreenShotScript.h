#pragma once
// The developer capture camera: screenshots on F, frame sequences between I and O, pause on
// P, and a free-flying camera (WASD, look, scroll zoom) to frame the shot. Captures are
// numbered across runs ("ImageName") and written to the data directory.

#include <string>

#include "engine/core/Component.h"

namespace gw {

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class ScreenShotScript : public Behaviour {
 public:
  std::string ImagePrefix = "Image ";
  int resolutionX = 4;  // the capture's size multiplier
  float CurrentTime = 0.0f;
  bool TakingScreenShots = false;
  int VideoRecordingFPS = 12;
  bool AllowMovement = false;
  RotationAxes axes = RotationAxes::MouseXAndY;
  float sensitivityX = 15.0f;
  float sensitivityY = 15.0f;
  float MoveSpeed = 20.0f;  // units per second
  float ZoomAmount = 0.0f;
  float MaxZoom = 1e8f;
  float ZoomSpeed = 10.0f;
  bool LockCurser = false;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  // Writes the screen to ImagePrefix + the next number + ".png".
  void TakeScreenShot();

 private:
  void Move(float dt);
  void Look();

  int imageName_ = 0;
  bool StartRecording_ = false;
  bool inScreenShot_ = false;  // a frame of the sequence is frozen for its capture
  bool paused_ = false;
  static constexpr float minimumX_ = -360.0f;
  static constexpr float maximumX_ = 360.0f;
  static constexpr float minimumY_ = -60.0f;
  static constexpr float maximumY_ = 60.0f;
  float rotationY_ = 0.0f;
};

}  // namespace gw
