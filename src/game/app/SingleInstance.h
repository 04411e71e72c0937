#pragma once
// The live one of a class the game keeps one of per scene (the level controllers' static
// "Instance"), held by the run: set when its scene starts, empty once it is destroyed, and
// fresh in a new run.
//
//   SingleInstance<GamePlayController>::Set(GetRun(), *this);      // in Start
//   GamePlayController* live = SingleInstance<GamePlayController>::Current();

#include "engine/core/Ref.h"
#include "engine/core/Run.h"

namespace gw {

template <class T>
class SingleInstance {
 public:
  static void Set(Run& run, T& live) { run.Get<SingleInstance>().live_ = &live; }
  // The live one of `run`, or nullptr.
  static T* Of(Run& run) { return run.Get<SingleInstance>().live_.Get(); }
  // The live one of the current run, for static entry points.
  static T* Current() { return Of(Run::Current()); }

 private:
  Ref<T> live_;
};

}  // namespace gw
