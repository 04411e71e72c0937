/*
 * Plays one keyframed clip at a time on an object, posing transforms and sending the clip's events
 * as time passes. Play picks the clip and has Bind resolve the target of each curve; Advance then
 * moves time_ on, poses through Sample and gathers the events passed before it sends the first.
 * time_ is not folded into the clip: Playhead does that for the pose, and Advance cuts the same
 * span into runs of one clip length for the events. serial_ changes when a clip starts or is
 * stopped, which is how Advance notices that a receiver interfered.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/reflect/Registry.h"

namespace gw {

namespace {

// Loops longer than this in one frame only replay their events this many times.
constexpr int kMaxRunsPerFrame = 64;

// Folds unbounded time into the clip. With length 2, t = 2.5 gives 0.5 for Loop; for PingPong it
// is run 1, an odd and so backward run, which gives 2 - 0.5 = 1.5. Other modes hold at the end.
float Playhead(WrapMode mode, float length, float t) {
  if (length <= 0) return 0;
  switch (mode) {
    case WrapMode::Loop:
      return std::fmod(t, length);
    case WrapMode::PingPong: {
      const float run = std::floor(t / length);
      const float f = t - run * length;
      return static_cast<int64_t>(run) % 2 == 1 ? length - f : f;
    }
    default:
      return std::min(t, length);
  }
}

// Sends an event to every component of the object that has its operation, with the parameter
// that fits the operation.
void Send(GameObject& go, const AnimationEvent& e) {
  // The receivers are gathered first, as references that go empty, because a called operation may
  // add or destroy components while the loop is still running.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : go.Components()) receivers.emplace_back(c.get());
  bool received = false;
  for (const Ref<Component>& r : receivers) {
    Component* c = r.Get();
    if (!c) continue;
    const MethodInfo* m = c->Class().FindMethod(e.functionName);
    if (!m) continue;
    received = true;
    Value arg;
    switch (m->arg) {
      case ValueKind::Int:
        arg = e.intParameter;
        break;
      case ValueKind::Float:
        arg = e.floatParameter;
        break;
      case ValueKind::Bool:
        arg = e.intParameter != 0;
        break;
      case ValueKind::String:
        arg = e.stringParameter;
        break;
      default:
        break;
    }
    m->call(*c, arg);
  }
  if (!received)
    Log::Error("AnimationEvent '{}' on '{}' has no receiver!", e.functionName, go.Name());
}

}  // namespace

// An empty name stands for the default clip; the check on clip keeps the recursion to one step.
// When names repeat, the first clip wins.
int Animation::IndexOf(std::string_view name) const {
  if (name.empty()) return clip.empty() ? -1 : IndexOf(clip);
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

// The clip's own mode comes first, then the component's, then Once, so callers never get Default
// back.
WrapMode Animation::ModeOf(const AnimationClip& c) const {
  const WrapMode mode = c.wrapMode == WrapMode::Default ? wrapMode : c.wrapMode;
  return mode == WrapMode::Default ? WrapMode::Once : mode;
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : &clips[i];
}

// A clip with a known name is replaced in its slot, so the indexes of the others, and
// playingClip_, do not shift.
void Animation::AddClip(AnimationClip added) {
  for (AnimationClip& c : clips)
    if (c.name == added.name) {
      c = std::move(added);
      return;
    }
  clips.push_back(std::move(added));
}

bool Animation::Play(std::string_view name) {
  if (name.empty() && clip.empty()) return false;  // no default clip: nothing to play
  const int i = IndexOf(name);
  if (i < 0) {
    Log::Warning("The animation state {} could not be played because it couldn't be found!",
                 name.empty() ? clip : std::string(name));
    return false;
  }
  if (playing_ && playingClip_ == i) return true;  // already playing: it goes on
  playingClip_ = i;
  playingName_ = clips[i].name;
  playing_ = true;
  // Lets the first Advance include events at time 0, which the half-open spans of later frames
  // would leave out.
  fresh_ = true;
  time_ = 0;
  ++serial_;
  Bind(clips[i]);
  return true;
}

void Animation::Stop(std::string_view name) {
  if (!playing_ || (!name.empty() && name != playingName_)) return;
  playing_ = false;
  time_ = 0;
  ++serial_;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ && (name.empty() || name == playingName_);
}

// Sorts the keys in place, keeping the order of keys with equal times, and fills bound_ in step
// with the curves: entry i belongs to curve i. A path that finds no child leaves an empty entry,
// which Sample skips.
void Animation::Bind(AnimationClip& c) {
  bound_.clear();
  for (AnimationCurve& curve : c.curves) {
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    Transform* t = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
    bound_.emplace_back(t);
  }
}

void Animation::Sample(const AnimationClip& c, float at) {
  for (size_t i = 0; i < c.curves.size() && i < bound_.size(); ++i) {
    Transform* t = bound_[i].Get();
    if (!t) continue;
    const AnimationCurve& curve = c.curves[i];
    const Vec3 v = curve.Evaluate(at);
    switch (curve.property) {
      case CurveProperty::LocalPosition:
        t->SetLocalPosition(v);
        break;
      case CurveProperty::LocalRotation:
        t->SetLocalEulerAngles(v);
        break;
      case CurveProperty::LocalScale:
        t->SetLocalScale(v);
        break;
    }
  }
}

void Animation::Advance(float seconds) {
  if (!playing_) return;
  // clips is public and may have shrunk since Play stored the index.
  if (playingClip_ < 0 || playingClip_ >= static_cast<int>(clips.size())) {
    playing_ = false;
    return;
  }
  const AnimationClip& c = clips[playingClip_];
  const WrapMode mode = ModeOf(c);
  const float length = std::max(c.length, 0.0f);
  const float from = time_;
  // Negative steps count as 0, so time never runs backwards.
  const float to = time_ + std::max(seconds, 0.0f);
  const bool fresh = fresh_;
  fresh_ = false;
  time_ = to;
  Sample(c, Playhead(mode, length, to));

  // The events the playhead passed, in the order it passed them.
  std::vector<AnimationEvent> due;
  // Gathers the events between a and b, with b included and a only on request, so an event on a
  // frame boundary is sent once. Events are copied because a receiver may change the clips. Only
  // the part added by this call is sorted, which keeps earlier runs in front.
  auto collect = [&](float a, float b, bool includeA, bool backwards) {
    const size_t first = due.size();
    for (const AnimationEvent& e : c.events) {
      const bool passed = backwards ? (e.time >= b && (includeA ? e.time <= a : e.time < a))
                                    : (e.time <= b && (includeA ? e.time >= a : e.time > a));
      if (passed) due.push_back(e);
    }
    std::stable_sort(due.begin() + first, due.end(),
                     [&](const AnimationEvent& x, const AnimationEvent& y) {
                       return backwards ? x.time > y.time : x.time < y.time;
                     });
  };
  const bool repeats = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0;
  if (!repeats) {
    // ClampForever keeps counting past the end; once a frame starts beyond it, no events are left
    // to collect.
    if (from <= length) collect(from, std::min(to, length), fresh, false);
  } else {
    const int64_t firstRun = static_cast<int64_t>(std::floor(from / length));
    const int64_t lastRun = std::min<int64_t>(static_cast<int64_t>(std::floor(to / length)),
                                              firstRun + kMaxRunsPerFrame);
    // Each pass handles one run, in times local to that run. With Loop, length 2, from 1.5 to 4.5,
    // the runs are 0 to 2 and the spans 1.5 to 2, 0 to 2 and 0 to 0.5.
    for (int64_t run = firstRun; run <= lastRun; ++run) {
      const float a = std::max(from, run * length) - run * length;
      const float b = std::min(to, (run + 1) * length) - run * length;
      if (mode == WrapMode::Loop) {
        collect(a, b, run == firstRun ? fresh : true, false);  // each loop starts afresh at 0
      } else if (run % 2 == 0) {
        collect(a, b, run == firstRun && fresh, false);
      } else {
        // Odd runs go from the end towards 0. The start is left out because the forward run
        // already sent events at the turn; likewise the next forward run leaves out 0, which this
        // run covers.
        collect(length - a, length - b, false, true);
      }
    }
  }
  // The last pose was already sampled at the clip's end, so only the play state is reset here.
  // serial_ stays as it is, so the events gathered above can still be sent.
  if ((mode == WrapMode::Once) && to >= length) {
    playing_ = false;
    time_ = 0;
  }
  if (due.empty()) return;

  // An event may stop or replace the clip, or destroy the object: check before each.
  Ref<Animation> self(this);
  const uint64_t serial = serial_;
  // A Once clip that has just finished is already marked as not playing; without this flag its
  // last events would be dropped.
  const bool ended = !playing_;
  for (const AnimationEvent& e : due) {
    // self has to be tested first, since the other conditions read members of an object that may
    // be gone.
    if (!self || serial_ != serial || (!ended && !playing_)) return;
    if (!GetGameObject().ActiveInHierarchy()) return;
    Send(GetGameObject(), e);
  }
}

void Animation::OnEnable() {
  GetRun().Get<AnimationSystem>().Add(*this);
  if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnDisable() {
  // Stopping first means a component that comes back on does not resume halfway through a clip.
  Stop();
  if (AnimationSystem* system = GetRun().Find<AnimationSystem>()) system->Remove(*this);
}

}  // namespace gw
