#pragma once
// The ears of the scene, and the run's master volume.

#include "engine/core/Component.h"

namespace gw {

class AudioListener : public Behaviour {
 public:
  // Master volume of the world's run, 0..1, kept across scenes (the sound switch of the menus).
  static void SetVolume(World& world, float volume);
  static float Volume(World& world);
  // Pauses every sound of the world's run while set.
  static void SetPause(World& world, bool paused);
  static bool Paused(World& world);
};

}  // namespace gw
