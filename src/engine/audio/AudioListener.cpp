/*
 * Forwards the static volume and pause calls to the current run's AudioSystem, so they work
 * without any listener instance.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace gw {

void AudioListener::SetVolume(float volume) { AudioSystem::Current().volume = Clamp01(volume); }
float AudioListener::Volume() { return AudioSystem::Current().volume; }
void AudioListener::SetPause(bool paused) { AudioSystem::Current().paused = paused; }
bool AudioListener::Paused() { return AudioSystem::Current().paused; }

}  // namespace gw
