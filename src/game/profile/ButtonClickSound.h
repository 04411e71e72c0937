#pragma once
// A click sound for any control: a button's press, and every change of a drop-down, a slider
// (also while it is dragged) or a switch on the same object. A control whose own click hides
// it (a Close button on the panel it closes) has gone quiet by the time the click sounds: the
// scene's SoundController, which stays up, plays its button click instead.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class AudioSource;
class SoundController;

class ButtonClickSound : public Behaviour {
 public:
  std::string Clip;
  std::string Mixer;  // the mixer group the sound goes through; empty: the master output

  // Hooks the sound to the object's controls, makes its plain 2D player and looks up the
  // scene's SoundController once.
  void Start() override;
  // Plays the click from the start (the SoundController's, when this object is hidden).
  void ProduceSound();

 private:
  Ref<AudioSource> Audio_;
  Ref<SoundController> Sounds_;
};

}  // namespace gw
