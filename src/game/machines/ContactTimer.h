#pragma once
// How long a tool has worked one object by contact: the crusher's drill a rock, the blader's
// drum a rock, and any later tool that finishes its job after so many seconds of touching.
//
// Physics reports a contact step by step, and a working tool's contact flickers: the object
// shakes, the machine settles, the tool's edge sits on the object's. So a contact that lapses
// for no longer than `grace` seconds keeps its count (the tool is still at work); a longer
// lapse, or the tool stopping, starts the count over. One object is timed at a time: the
// first touched while none is held; another touching meanwhile is not worked.
//
// The owner feeds it: Touch for every contact the physics step reports, Advance once a frame
// with the frame's length and whether the tool is running.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class ContactTimer {
 public:
  // A lapse this long or shorter is a flicker, not a parting.
  static constexpr float kGrace = 0.3f;

  // The count stops at `runsBelow` seconds (it only needs to pass the job's length).
  explicit ContactTimer(float runsBelow, float grace = kGrace)
      : runsBelow_(runsBelow), grace_(grace) {}

  // A contact with `object` in this physics step. True when `object` is the one timed (now
  // or from here on); false for another object while one is held.
  bool Touch(GameObject& object);
  // One frame of `seconds`: the count goes on while the object is held and the tool runs,
  // and starts over when the tool stops or the contact has lapsed past the grace.
  void Advance(float seconds, bool running);
  // Forgets the object and the count.
  void Reset();

  // Seconds the held object has been worked.
  float Seconds() const { return seconds_; }
  // The object timed, while its contact holds (nullptr otherwise).
  GameObject* Held() const { return Holding() ? object_.Get() : nullptr; }
  bool Holding() const { return object_ && sinceTouch_ <= grace_; }

 private:
  float runsBelow_;
  float grace_;
  Ref<GameObject> object_;
  float seconds_ = 0;
  float sinceTouch_ = 0;
};

}  // namespace gw
