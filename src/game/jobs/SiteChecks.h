#pragma once
// The road-site jobs that end a task level on a sensor of their own: a building knocked down
// side by side, and a mixer truck that turns its drum in its zone. Both report to the task
// levels' controller (GameTasksController on "GamePlayController") by name, as every work
// check does (LevelReport.h), and each reports its level once.
//
// DestroyBuilding sits on the road excavator's root, so it hears the stays of the machine's
// trigger volumes: its bucket is the only one it shows. Each side of the building is a solid
// collider tagged "Building_B" (back) or "Building_F" (front) on the side's intact model, so a
// side is met by the bucket pushed into it and by nothing of the machine's body, and the side
// stops being met once its intact model is hidden. A side that falls hides its intact model
// and shows its breakable one; the first side down asks for the other, the second says
// "Well Done !!!" and hands the level over 3 s later.
//
// MixerLevelCol is the mixer's zone: while a collider tagged "Mixer" (a part of the truck)
// stays in it, the zone's marking goes (ObjectsToHide) and the "Start Mixing" button shows
// (ObjectsToShow); driven out before the mixing starts, the truck leaves the zone as it found
// it, so the button is offered only to a truck in its zone. The button (StartMixing) sets the
// drum turning (the Animation on MixerObj comes on) and the level is complete 8 s later.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class Collider;
class Registry;

class DestroyBuilding final : public Behaviour {
 public:
  static constexpr std::string_view kBackTag = "Building_B";
  static constexpr std::string_view kFrontTag = "Building_F";
  static constexpr std::string_view kOtherSide = "Now Destroy the other side of Building.";
  static constexpr std::string_view kWellDone = "Well Done !!!";
  static constexpr float kDoneDelay = 3;  // from the last side down to GameComplete

  Ref<GameObject> Original_Back;
  Ref<GameObject> Original_Front;
  Ref<GameObject> Breakable_Back;
  Ref<GameObject> Breakable_Front;

  void OnTriggerStay(Collider& other) override;
  // Scheduled 3 s after both sides are down: the level is complete.
  void LevelDone();

  bool BackSideDestroyed() const { return backSideDestroyed_; }
  bool FrontSideDestroyed() const { return frontSideDestroyed_; }

 private:
  // Knocks one side down (once); true when that side fell at this call.
  bool Destroy(bool& destroyed, const Ref<GameObject>& original, const Ref<GameObject>& broken);

  bool backSideDestroyed_ = false;
  bool frontSideDestroyed_ = false;
  bool reported_ = false;
};

class MixerLevelCol final : public Behaviour {
 public:
  static constexpr std::string_view kMixerTag = "Mixer";
  static constexpr float kMixingTime = 8;  // from StartMixing to GameComplete

  std::vector<Ref<GameObject>> ObjectsToHide;
  std::vector<Ref<GameObject>> ObjectsToShow;
  Ref<GameObject> MixerObj;  // carries the drum's Animation, off until mixing starts

  void OnTriggerStay(Collider& other) override;
  // The mixer driven out again before mixing: the marking back, the button gone.
  void OnTriggerExit(Collider& other) override;
  // The button: the drum turns, and the level ends kMixingTime later (once).
  void StartMixing();
  void levelDone();
  void levelDoneNow();

  bool Mixing() const { return mixing_; }

 private:
  bool mixing_ = false;
  bool reported_ = false;
};

void RegisterSiteChecks(Registry& r);

}  // namespace gw
