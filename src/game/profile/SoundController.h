#pragma once
// The per-scene holder of the menu sounds: the button click, the pick-up and the coin. The
// clips are set in the scene; the players are made on the controller's own object when the
// scene starts.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class AudioSource;

class SoundController : public Behaviour {
 public:
  std::string ButtonAudioClip;
  Ref<AudioSource> ButtonAudioSource;
  std::string CollectibleAudioClip;
  Ref<AudioSource> CollectibleAudioSource;
  std::string CoinAudioClip;
  Ref<AudioSource> CoinAudioSource;

  // Makes one stopped, non-looping player for each clip that is set (replacing the scene's).
  void Start() override;

  // Plays the button click once (what every settings and profile handler does).
  void PlayButtonSound();
  void PlayCollectibleSound();
  void PlayCoinSound();
};

// The click of `sound`, when the scene gave one.
void PlayClick(const Ref<SoundController>& sound);

}  // namespace gw
