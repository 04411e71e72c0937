/*
 * Each call is forwarded to the AudioSystem of the world's run, so worlds of one run share volume
 * and pause; volume is clamped on writing, not on reading.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace gw {

namespace {
AudioSystem& Audio(World& world) { return world.GetRun().Get<AudioSystem>(); }
}  // namespace

void AudioListener::SetVolume(World& world, float volume) { Audio(world).volume = Clamp01(volume); }
float AudioListener::Volume(World& world) { return Audio(world).volume; }
void AudioListener::SetPause(World& world, bool paused) { Audio(world).paused = paused; }
bool AudioListener::Paused(World& world) { return Audio(world).paused; }

}  // namespace gw
