#pragma once
// The log crane of the road site: its hook picks a log off the pile and lays it on the house
// (hookScript), and one joystick works its rope and turntable (CraneControls).
//
// The hook block hangs at the rope's end with a trigger: inside the pile's volume (tagged "Log")
// the Pick button hangs the next ground log under the block, inside the house's volume (tagged
// "Build") the Drop button shows the next building log laid. From the second laid log on, every
// press of Drop tells the level's controller "GameComplete" (a controller pays and ends the level
// once). The logs are looks the hook shows and hides in order; nothing is carried by physics.
//
// The rope's length is the hook's local y scale, so a thin cylinder under the hook shows it.
// The rope stops at `Rope_Min` (a scale at or below zero would turn the hook inside out) and at
// `Rope_Max` (where the level keeps the block off the ground). The hook block under the rope is
// kept unstretched, so it and its log keep their size as the rope pays out.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class Collider;
class Joystick;

class hookScript : public Behaviour {
 public:
  static constexpr std::string_view kLogTag = "Log";
  static constexpr std::string_view kBuildTag = "Build";
  static constexpr float kHelpDelay = 0.01f;
  // Laid logs from which each Drop press ends the level.
  static constexpr int kLogsToComplete = 2;

  Ref<GameObject> hookLog;                    // the log shown hanging on the hook
  std::vector<Ref<GameObject>> buildingLogs;  // shown laid on the house, in order
  std::vector<Ref<GameObject>> groundLogs;    // lying on the pile, in order
  Ref<GameObject> pickLogHelp, dropLogHelp;   // hints
  Ref<GameObject> gpController;               // hears "GameComplete"
  bool inGroundLogs = false;
  bool atRoof = false;
  bool isDropable = false;  // a log hangs on the hook
  int i = 0;                // the logs laid

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void pickLog();
  void dropLog();
  void showPickHelp();
  void showDropHelp();
};

class CraneControls : public Behaviour {
 public:
  // The shortest rope (the hook's y scale) when no level sets one.
  static constexpr float kShortestRope = 0.1f;

  Ref<GameObject> hook;       // its local y scale is the rope's length
  Ref<GameObject> craneBase;  // the turntable, turned about its local y axis
  Ref<Joystick> JoyStick;     // taken from this object when unset
  Ref<Joystick> TouchPad;     // not used
  float VerticalMovement = 0;
  float HorizontalMovement = 0;
  float VerticalTouchPadMovement = 0;    // not used
  float HorizontalTouchPadMovement = 0;  // not used
  bool FingerDown = false;               // not read
  float Rope_Speed = 1;                  // rope scale per physics step per unit of axis
  float Base_Speed = 1;                  // degrees per physics step per unit of axis
  // The rope's stops: the hook rises no higher than Rope_Min and sinks no lower than Rope_Max.
  float Rope_Min = kShortestRope;
  float Rope_Max = 1e6f;
  // The block at the rope's end (a child of the hook), kept at its own size in y.
  Ref<GameObject> hookBlock;

  void Start() override;
  void FixedUpdate() override;

 private:
  void KeepBlockShape(float rope);
};

// One rope step: the hook's y scale `rope` with axis `input` (up shortens it), held inside
// [shortest, longest] (and above zero whatever the level sets).
float StepRope(float rope, float input, float speed, float shortest, float longest);

}  // namespace gw
