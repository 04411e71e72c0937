#pragma once
// The run's sound state: the master volume, the live sources, the clips' lengths and a
// journal of what was played, for the window to play and for tests to read.

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Run.h"

namespace gw {

class AudioSource;

struct AudioPlay {
  Ref<AudioSource> source;
  std::string clip;
  bool oneShot = false;
  float volume = 1;  // the source's volume (times the one-shot's scale)
  int frame = 0;
};

class AudioSystem final : public System {
 public:
  float volume = 1;  // AudioListener::SetVolume
  bool paused = false;

  // Length of a clip in seconds; a clip of unknown length plays until stopped.
  void SetClipLength(std::string clip, float seconds) { lengths_[std::move(clip)] = seconds; }
  float ClipLength(std::string_view clip) const;

  // The volume the source is heard at now (0 when muted or the run is silent).
  float EffectiveVolume(const AudioSource& source) const;

  // Sources that are live (enabled, on active objects), in the order they went live.
  std::vector<AudioSource*> Sources() const;
  // The most recent plays (up to 256), oldest first.
  const std::deque<AudioPlay>& Played() const { return played_; }
  // Plays of one clip in the journal.
  int PlayedCount(std::string_view clip) const;
  void ClearPlayed() { played_.clear(); }

  // Source bookkeeping (AudioSource calls these).
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Record(AudioPlay play);

  void EndFrame(Run& run) override;

 private:
  std::vector<Ref<AudioSource>> sources_;
  std::map<std::string, float, std::less<>> lengths_;
  std::deque<AudioPlay> played_;
};

}  // namespace gw
