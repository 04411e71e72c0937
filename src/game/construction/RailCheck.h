#pragma once
// A rail counter: rails that reach it are set free of whatever carries them. On its own it
// tells the controller, two seconds after the sixth rail and after every further one, that the
// task is done.
//
// Placed with a rail zone (`railZone`, the truck's drop point beside level 3's RailPlace), it
// leaves the completing to the zone and watches for a lost level instead: rails that reach the
// counter came to rest outside the zone, and the load is tipped only once. Two seconds after
// the last rail has come down (its own count and the zone's together make six) it checks the
// zone, and when the zone holds fewer than six it calls `railsMissedCallBack` once (the level
// binds the controller's failure with its reason).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Registry.h"

namespace gw {

class Collider;
class RailPlace;

class RailCheck : public Behaviour {
 public:
  // Seconds from the last rail to the report (or the check of the zone).
  static constexpr float kReportDelay = 2.0f;

  Ref<RailPlace> railZone;
  EventList railsMissedCallBack;

  // Rails that reached the counter so far.
  int RailCount() const { return railCount_; }

  // Fails the level, once, if the zone holds fewer than six rails (scheduled by name).
  void CheckZone();

  void OnTriggerEnter(Collider& other) override;

 private:
  int railCount_ = 0;
  bool missed_ = false;
};

}  // namespace gw
