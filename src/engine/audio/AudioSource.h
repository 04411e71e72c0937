#pragma once
// A player of one sound clip on an object: what plays, how loud, and whether it is playing.
//
// Sound is state here; the window mixes and plays it. Clips are named ("Click", "Engine");
// their lengths come from AudioSystem::SetClipLength (a clip of unknown length plays until
// it is stopped), so a test can see a non-looping sound end.

#include <string>

#include "engine/core/Component.h"

namespace gw {

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

class AudioSource : public Behaviour {
 public:
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  // Plays from the start each time the source becomes live.
  bool playOnAwake = true;
  // 0: a plain 2D sound; 1: fully placed in the world, fading with distance.
  float spatialBlend = 0;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  float minDistance = 1;
  float maxDistance = 500;
  // Name of the mixer group the sound goes through; empty for the master output.
  std::string outputAudioMixerGroup;

  void OnEnable() override;
  void OnDisable() override;

  // Plays `clip` from the start. A source that is not live does not play (logged).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays another clip once over whatever this source plays; it does not make the source
  // playing and cannot be stopped.
  void PlayOneShot(std::string oneShotClip) { PlayOneShot(std::move(oneShotClip), 1.0f); }
  void PlayOneShot(std::string oneShotClip, float volumeScale);

  bool IsPlaying() const { return playing_ && !paused_; }
  // Seconds into the clip.
  float Time() const { return time_; }
  // How often Play started this source (tests).
  int PlayCount() const { return playCount_; }

  // Moves playback on by `seconds` of real time (AudioSystem calls it every frame).
  void Advance(float seconds, float clipLength);

 private:
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  int playCount_ = 0;
};

}  // namespace gw
