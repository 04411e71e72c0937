/*
 * Start builds a separate player per clip, and the Play methods start them, so a coin sound does
 * not cut off a button click. A sound without a player is silently skipped.
 */
#include "game/profile/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace gw {

namespace {
void Play(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.Get()) s->Play();
}
}  // namespace

void SoundController::Start() {
  auto make = [this](const std::string& clip, Ref<AudioSource>& player) {
    // An empty clip leaves the reference as it was, including a player the scene assigned.
    if (clip.empty()) return;
    AudioSource& s = GetGameObject().AddComponent<AudioSource>();
    s.clip = clip;
    s.playOnAwake = false;
    s.loop = false;
    s.rolloffMode = AudioRolloffMode::Linear;
    s.Stop();
    player = Ref<AudioSource>(&s);
  };
  make(ButtonAudioClip, ButtonAudioSource);
  make(CollectibleAudioClip, CollectibleAudioSource);
  make(CoinAudioClip, CoinAudioSource);
}

void SoundController::PlayButtonSound() { Play(ButtonAudioSource); }
void SoundController::PlayCollectibleSound() { Play(CollectibleAudioSource); }
void SoundController::PlayCoinSound() { Play(CoinAudioSource); }

// Lets callers pass an optional controller without testing it first.
void PlayClick(const Ref<SoundController>& sound) {
  if (SoundController* s = sound.Get()) s->PlayButtonSound();
}

}  // namespace gw
