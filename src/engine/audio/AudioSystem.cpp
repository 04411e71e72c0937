/*
 * Holds the registered sources, the clip lengths and a bounded journal of plays for one run.
 * Sources add and remove themselves and record what they play. EndFrame then hands each source the
 * frame's time and its clip's length, unless the run is paused, which freezes playback positions.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace gw {

namespace {
constexpr size_t kJournalSize = 256;
}

float AudioSystem::ClipLength(std::string_view clip) const {
  auto it = lengths_.find(clip);
  return it == lengths_.end() ? 0.0f : it->second;
}

float AudioSystem::EffectiveVolume(const AudioSource& source) const {
  if (source.mute || paused) return 0;
  // Each factor is clamped before multiplying: 0.5 and 0.5 give 0.25, and a source volume of 2
  // counts as 1, so it cannot make up for a low master volume.
  return Clamp01(source.volume) * Clamp01(volume);
}

std::vector<AudioSource*> AudioSystem::Sources() const {
  std::vector<AudioSource*> out;
  for (const Ref<AudioSource>& s : sources_)
    if (AudioSource* p = s.Get()) out.push_back(p);
  return out;
}

int AudioSystem::PlayedCount(std::string_view clip) const {
  return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                        [&](const AudioPlay& p) { return p.clip == clip; }));
}

void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
    sources_.emplace_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
  // Refs that no longer lead to a source are dropped in the same pass.
  std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return s.Get() == &source || !s; });
}

void AudioSystem::Record(AudioPlay play) {
  // The oldest play makes room for the new one, so PlayedCount can fall as others are recorded.
  if (played_.size() == kJournalSize) played_.pop_front();
  played_.push_back(std::move(play));
}

void AudioSystem::EndFrame(Run& run) {
  if (paused) return;
  // Sound plays in real time: a slowed game clock does not stretch it.
  float seconds = run.GetTime().unscaledDeltaTime;
  for (AudioSource* s : Sources()) s->Advance(seconds, ClipLength(s->clip));
}

}  // namespace gw
