#pragma once
// A click sound for any control: a button's press, and every change of a drop-down, a slider
// (also while it is dragged) or a switch on the same object.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class AudioSource;

class ButtonClickSound : public Behaviour {
 public:
  std::string Clip;
  std::string Mixer;  // the mixer group the sound goes through; empty: the master output

  // Hooks the sound to the object's controls and makes its plain 2D player.
  void Start() override;
  // Plays the click from the start.
  void ProduceSound();

 private:
  Ref<AudioSource> Audio_;
};

}  // namespace gw
