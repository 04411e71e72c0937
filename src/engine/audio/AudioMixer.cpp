/*
 * Stores float parameters per mixer and hands out one mixer object per name. A scene field loads
 * through Shared, which asks the run's table, so fields naming the same mixer in one run hold the
 * same object and see each other's SetFloat. Without a target world or a run, each load gets a
 * separate mixer.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Run.h"

namespace gw {

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
  if (parameter.empty()) return false;
  // The view is looked up directly; a std::string key is built only when the parameter is new.
  auto it = parameters_.find(parameter);
  if (it == parameters_.end())
    parameters_.emplace(std::string(parameter), value);
  else
    it->second = value;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  value = it->second;
  return true;
}

AudioMixerPtr AudioMixers::Get(std::string_view name) {
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  auto m = std::make_shared<AudioMixer>(std::string(name));
  byName_.emplace(std::string(name), m);
  return m;
}

AudioMixerPtr AudioMixers::Shared(World& world, std::string_view name) {
  if (Run* run = world.RunIfAny()) return run->Get<AudioMixers>().Get(name);
  return std::make_shared<AudioMixer>(std::string(name));
}

namespace detail {

void Codec<AudioMixerPtr>::Load(AudioMixerPtr& m, Node n, LoadContext& ctx) {
  if (n.IsNull()) {
    m.reset();
  } else if (n.IsScalar() && !n.Scalar().empty()) {
    World* world = ctx.TargetWorld();
    m = world ? AudioMixers::Shared(*world, n.Scalar())
              : std::make_shared<AudioMixer>(std::string(n.Scalar()));
  } else {
    // An empty scalar ends up here too, and m keeps the mixer it had.
    ctx.Error(n, "expected a mixer name, found " + DescribeNode(n));
  }
}

}  // namespace detail

}  // namespace gw
