#pragma once
// Legacy animation: clips played by name on an object.
//
//   hitch.GetComponent<Animation>()->Play("DrillDownAnim");
//   if (anim->IsPlaying("HullUpAnim")) return;
//
// One clip plays at a time: Play starts the named clip from its beginning and stops any other
// (a clip already playing goes on). A clip that plays once stops at its end and keeps its
// last pose; its events up to and including the end have fired. Clips advance in the frame's
// animation phase, in scaled time, while the component is enabled on an active object.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace gw {

class Transform;

class Animation : public Behaviour {
 public:
  std::string clip;  // the default clip (Play with no name); empty: none
  std::vector<AnimationClip> clips;
  bool playAutomatically = true;  // plays the default clip, if any, whenever the component comes on
  WrapMode wrapMode = WrapMode::Once;  // for clips that say Default

  // Plays the named clip (empty: the default clip); false when there is no such clip.
  bool Play(std::string_view name = {});
  // Stops the named clip, or every clip when no name is given. The pose stays where it is.
  void Stop(std::string_view name = {});
  // Whether the named clip (empty: any clip) is playing.
  bool IsPlaying(std::string_view name = {}) const;
  const AnimationClip* GetClip(std::string_view name) const;
  void AddClip(AnimationClip added);
  // Seconds into the playing clip (0 when none plays).
  float Time() const { return playing_ ? time_ : 0.0f; }

  // Moves the playing clip on by `seconds`: poses, then the events passed. The animation
  // phase calls this every frame.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  int IndexOf(std::string_view name) const;
  WrapMode ModeOf(const AnimationClip& c) const;
  void Bind(AnimationClip& c);
  void Sample(const AnimationClip& c, float at);
  bool FireEvents(const AnimationClip& c, float from, float to, bool includeFrom);

  int playingClip_ = -1;
  std::string playingName_;
  bool playing_ = false;
  bool fresh_ = false;   // nothing of this run has been sampled yet
  float time_ = 0;       // unbounded: loops and ping-pongs fold it into the clip
  uint64_t serial_ = 0;  // bumped by every Play / Stop, so an event can tell it changed things
  std::vector<Ref<Transform>> bound_;  // per curve of the playing clip
};

}  // namespace gw
