/*
 * Tracks the playback state of one source and reports its plays to the run's AudioSystem. OnEnable
 * registers the source and OnDisable stops and unregisters it, so the system advances it only in
 * between. Play rewinds the clock that Advance later moves, wraps or ends.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace gw {

void AudioSource::OnEnable() {
  GetRun().Get<AudioSystem>().Register(*this);
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
  Stop();
  GetRun().Get<AudioSystem>().Unregister(*this);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source ({})", Name());
    return;
  }
  if (clip.empty()) return;
  playing_ = true;
  paused_ = false;
  time_ = 0;
  ++playCount_;
  AudioSystem& audio = GetRun().Get<AudioSystem>();
  audio.Record({Ref<AudioSource>(this), clip, false, volume, GetWorld().GetTime().frameCount});
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::string oneShotClip, float volumeScale) {
  if (!IsActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source ({})", Name());
    return;
  }
  if (oneShotClip.empty()) return;
  // Only the journal learns of a one-shot: playing_, time_ and playCount_ stay as they are, so
  // Stop has nothing to end.
  GetRun().Get<AudioSystem>().Record({Ref<AudioSource>(this), std::move(oneShotClip), true,
                                      volume * volumeScale, GetWorld().GetTime().frameCount});
}

void AudioSource::Advance(float seconds, float clipLength) {
  if (!IsPlaying()) return;
  time_ += seconds * pitch;
  // A length of 0 means unknown, so the clock simply runs on. For a 2 s clip, reaching 2.2
  // continues at 0.2 when looping; otherwise Stop sets it back to 0.
  if (clipLength <= 0 || time_ < clipLength) return;
  if (loop)
    time_ = std::fmod(time_, clipLength);
  else
    Stop();
}

}  // namespace gw
