/*
 * Binds the audio enum, the source's fields and operations, and the listener class to names in the
 * registry. Calls by name, such as Component::Invoke and SendMessage, find their methods through
 * the class information, so a renamed string here must be matched wherever the name is used.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Registry.h"

namespace gw {

void RegisterAudioTypes(Registry& r) {
  r.Enum<AudioRolloffMode>("AudioRolloffMode", {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                                {"Linear", AudioRolloffMode::Linear},
                                                {"Custom", AudioRolloffMode::Custom}});
  using OneShot = void (AudioSource::*)(std::string);
  // PlayOneShot has two overloads, so the cast to OneShot picks the one taking only a clip; called
  // by name, it plays at a scale of 1.
  r.Class<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("rolloffMode", &AudioSource::rolloffMode)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("PlayOneShot", static_cast<OneShot>(&AudioSource::PlayOneShot));
  // The listener has no fields of its own to list, as its volume and pause live in AudioSystem.
  r.Class<AudioListener>("AudioListener");
}

}  // namespace gw
