#pragma once
// Animator flags: named parameters set and read by game code, with transitions that play a
// clip, call an operation on the object or invoke scene bindings when a flag changes.
//
//   animator->SetBool("Open", true);    // fires the transitions on "Open" becoming true
//
// Transitions fire in the frame's animation phase (after `delay` seconds of scaled time),
// while the component is enabled on an active object. A trigger stays set until a transition
// on it fires.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace gw {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;
  float defaultFloat = 0;
  int defaultInt = 0;
};

struct AnimatorTransition {
  std::string parameter;  // the bool or trigger it follows
  bool value = true;      // for a bool: fires when it changes to this
  float delay = 0;        // seconds after the change
  std::string clip;       // a clip of the object's Animation to play, if any
  std::string function;   // an operation to send to the object, if any
  EventList events;       // scene bindings, invoked last
};

class Animator : public Behaviour {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // Counts down the pending transitions and fires those that are due; the animation phase
  // calls this every frame.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Slot {
    std::string name;
    AnimatorParameterType type;
    bool b = false;
    float f = 0;
    int i = 0;
  };
  struct Pending {
    size_t transition;
    float remaining;
  };
  Slot* Find(std::string_view name, AnimatorParameterType type);
  Slot Read(std::string_view name) const;
  const AnimatorParameter* Declared(std::string_view name) const;
  void Queue(std::string_view parameter, bool value);
  void Fire(const AnimatorTransition& t);

  std::vector<Slot> slots_;
  std::vector<Pending> pending_;
};

}  // namespace gw
