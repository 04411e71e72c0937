#pragma once
// Mixers with named float parameters ("MusicVolume", in decibels: 0 is full level).
// Mixers are shared per name in the run; scene fields name them (`Mixer: Master`).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/Registry.h"

namespace gw {

class AudioMixer {
 public:
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  // Sets a named parameter; true when set (the window applies it to its channel).
  bool SetFloat(std::string_view parameter, float value);
  // The parameter's value; false (and `value` untouched) when it was never set.
  bool GetFloat(std::string_view parameter, float& value) const;
  const std::map<std::string, float, std::less<>>& Parameters() const { return parameters_; }

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> parameters_;
};

using AudioMixerPtr = std::shared_ptr<AudioMixer>;

// The run's mixers by name.
class AudioMixers {
 public:
  // The mixer of that name, made on first use.
  AudioMixerPtr Get(std::string_view name);
  // Get() on the world's run; an unshared mixer when the world belongs to no run (the scene
  // validator's).
  static AudioMixerPtr Shared(World& world, std::string_view name);
  // Every mixer made so far, by name (the window reads their volume parameters).
  const std::map<std::string, AudioMixerPtr, std::less<>>& All() const { return byName_; }

 private:
  std::map<std::string, AudioMixerPtr, std::less<>> byName_;
};

namespace detail {

template <>
struct Codec<AudioMixerPtr> {
  static std::string TypeName() { return "audio mixer"; }
  static void Load(AudioMixerPtr& m, Node n, LoadContext& ctx);
  static void Remap(AudioMixerPtr&, const RemapTable&) {}
  static std::string Dump(const AudioMixerPtr& m) { return m ? Quote(m->Name()) : "null"; }
};

}  // namespace detail

}  // namespace gw
