#pragma once
// The lessons' small sensors, each reporting to its lesson controller or screen handler:
//
//   LevelFailedOnCollission, LevelFailedOnCollissionTruck   an "EnvCol" contact fails the lesson
//   ArrowController   a guide arrow: the carried object reaching it hides it, shows the next
//   LevelComplete     the lesson target: the cylinder reaching it completes the lesson
//   HideAnim, HideAnimForTruck   the end of an intro animation shows the engine-start buttons
//   AttachHand        the first lesson's bucket: mounting it, then the ghost bucket and arm
//
// The two fail members are one behaviour (FailOnContact) with a row each: the controller
// they fail.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace gw {

class Collider;
class Collision;
class LessonController;

struct FailOnContactTraits {
  bool truck;  // the dump-truck controller, else the excavator's
};

class FailOnContact : public Behaviour {
 public:
  static constexpr std::string_view kObstacleTag = "EnvCol";

  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(Collision& collision) override;

 protected:
  explicit FailOnContact(FailOnContactTraits traits) : traits_(traits) {}

 private:
  void Failed();
  FailOnContactTraits traits_;
};

class LevelFailedOnCollission final : public FailOnContact {
 public:
  LevelFailedOnCollission() : FailOnContact({.truck = false}) {}
};

class LevelFailedOnCollissionTruck final : public FailOnContact {
 public:
  LevelFailedOnCollissionTruck() : FailOnContact({.truck = true}) {}
};

class ArrowController : public Behaviour {
 public:
  Ref<GameObject> NextArrow;  // may be unset: the last arrow
  void OnTriggerEnter(Collider& other) override;
};

class LevelComplete : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override;
};

class HideAnim : public Behaviour {
 public:
  Ref<GameObject> AnimObj;
  Ref<GameObject> AnimBG;
  void HideAnimNow();
  void LetsStartClicked();
};

class HideAnimForTruck : public Behaviour {
 public:
  Ref<GameObject> AnimObj;
  void HideAnimNow();
  void LetsStartClicked();
};

class AttachHand : public Behaviour {
 public:
  static constexpr std::string_view kHandTag = "HandCol";
  static constexpr Color kGreen{101 / 255.f, 165 / 255.f, 39 / 255.f, 1};
  static constexpr Color kRed{158 / 255.f, 41 / 255.f, 41 / 255.f, 1};
  static constexpr float kNextStepDelay = 3;

  Ref<GameObject> AttachHandBtn;
  Ref<GameObject> Exc_Hand;        // the loose bucket on the ground
  Ref<GameObject> Dummy_Exc_Arm;   // the ghost arm
  Ref<GameObject> Dummy_Exc_Hand;  // the ghost bucket
  Ref<GameObject> L1_Hand_Col1;
  Ref<GameObject> L1_Hand_Col2;
  Ref<GameObject> L1_Arm_Col1;
  Ref<GameObject> L1_Arm_Col2;
  Ref<GameObject> AnimObj;  // the hint animation

  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void AttachHandToExcavator();
  void LevelOneTraining();

 private:
  void Paint(Color color);
  bool attached_ = false;
};

}  // namespace gw
