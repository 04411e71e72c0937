#pragma once
// The two saved volume sliders of the settings panel. Each drives one parameter of the audio
// mixer, in decibels: the stored value goes to the mixer unchanged, so 0 is full level and the
// slider's range (set in the scene) gives the quietest level.
//
//   class                  key                      mixer parameter
//   BackgroundMusicVolume  "BackgroundMusicVolume"  "MusicVolume"
//   EffectsVolume          "EffectsVolume"          "EffectsVolume"

#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class Slider;

struct VolumeTraits {
  std::string_view key;
  std::string_view parameter;
};

class SavedVolume : public Behaviour {
 public:
  Ref<Slider> Slide;  // optional: without it the saved value is still applied
  AudioMixerPtr Mixer;

  // The saved level (0 when absent) into the slider, then applied.
  void Start() override;
  // Bound to the slider's change: saves the slider's value, then sets the mixer from the store.
  void SetValue();
  // Slider to 0 (full level), then SetValue.
  void ResetToDefault();

 protected:
  explicit SavedVolume(VolumeTraits traits) : traits_(traits) {}

 private:
  VolumeTraits traits_;
};

class BackgroundMusicVolume : public SavedVolume {
 public:
  BackgroundMusicVolume()
      : SavedVolume({.key = "BackgroundMusicVolume", .parameter = "MusicVolume"}) {}
};

class EffectsVolume : public SavedVolume {
 public:
  EffectsVolume() : SavedVolume({.key = "EffectsVolume", .parameter = "EffectsVolume"}) {}
};

}  // namespace gw
