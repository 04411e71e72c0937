#pragma once
// The ears of the scene, and the run's master volume.

#include "engine/core/Component.h"

namespace gw {

class AudioListener : public Behaviour {
 public:
  // Master volume of the run, 0..1, kept across scenes (the sound switch of the menus).
  static void SetVolume(float volume);
  static float Volume();
  // Pauses every sound of the run while set.
  static void SetPause(bool paused);
  static bool Paused();
};

}  // namespace gw
