/*
 * Describes the animation data and components to a registry, so that they can be set and called by
 * name. Enums come first, then the records for clips and the Animation component, then the records
 * for the Animator and the Animator itself. The strings are the names that data uses, so renaming
 * one breaks the data that holds it, even if the C++ member keeps its name.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/reflect/Registry.h"

namespace gw {

void RegisterAnimTypes(Registry& r) {
  // Default is a real value here and means that the choice is left open: Animation::ModeOf turns
  // it into the component's mode, and into Once if that is Default too.
  r.Enum<WrapMode>("WrapMode", {{"Default", WrapMode::Default},
                                {"Once", WrapMode::Once},
                                {"Loop", WrapMode::Loop},
                                {"PingPong", WrapMode::PingPong},
                                {"ClampForever", WrapMode::ClampForever}});
  // The property decides which Transform setter a curve drives in Animation::Sample. LocalRotation
  // keys are Euler angles, not quaternions.
  r.Enum<CurveProperty>("CurveProperty", {{"LocalPosition", CurveProperty::LocalPosition},
                                          {"LocalRotation", CurveProperty::LocalRotation},
                                          {"LocalScale", CurveProperty::LocalScale}});
  // Applies to a whole curve, not to single keys; AnimationCurve::Evaluate reads it for times
  // between two keys.
  r.Enum<CurveInterpolation>("CurveInterpolation", {{"Linear", CurveInterpolation::Linear},
                                                    {"Smooth", CurveInterpolation::Smooth},
                                                    {"Constant", CurveInterpolation::Constant}});
  r.Enum<AnimatorParameterType>("AnimatorParameterType",
                                {{"Bool", AnimatorParameterType::Bool},
                                 {"Trigger", AnimatorParameterType::Trigger},
                                 {"Float", AnimatorParameterType::Float},
                                 {"Int", AnimatorParameterType::Int}});
  // Records before the fields that hold them, so that those name their type.
  r.Record<Keyframe>("Keyframe").Field("time", &Keyframe::time).Field("value", &Keyframe::value);
  r.Record<AnimationCurve>("AnimationCurve")
      .Field("path", &AnimationCurve::path)
      .Field("property", &AnimationCurve::property)
      .Field("interpolation", &AnimationCurve::interpolation)
      .Field("keys", &AnimationCurve::keys);
  // The three parameters sit side by side, and the operation that is called decides which one is
  // used. An operation taking a bool gets intParameter != 0.
  r.Record<AnimationEvent>("AnimationEvent")
      .Field("time", &AnimationEvent::time)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("intParameter", &AnimationEvent::intParameter)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("stringParameter", &AnimationEvent::stringParameter);
  r.Record<AnimationClip>("AnimationClip")
      .Field("name", &AnimationClip::name)
      .Field("length", &AnimationClip::length)
      .Field("wrapMode", &AnimationClip::wrapMode)
      .Field("curves", &AnimationClip::curves)
      .Field("events", &AnimationClip::events);
  // Only the authored settings are fields; the playback state stays private to the component.
  // Registered methods can be found by name, which is how an animation event reaches an operation.
  r.Class<Animation>("Animation")
      .Field("clip", &Animation::clip)
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Field("wrapMode", &Animation::wrapMode)
      .Method("Play", &Animation::Play)
      .Method("Stop", &Animation::Stop);

  r.Record<AnimatorParameter>("AnimatorParameter")
      .Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("defaultBool", &AnimatorParameter::defaultBool)
      .Field("defaultFloat", &AnimatorParameter::defaultFloat)
      .Field("defaultInt", &AnimatorParameter::defaultInt);
  r.Record<AnimatorTransition>("AnimatorTransition")
      .Field("parameter", &AnimatorTransition::parameter)
      .Field("value", &AnimatorTransition::value)
      .Field("delay", &AnimatorTransition::delay)
      .Field("clip", &AnimatorTransition::clip)
      .Field("function", &AnimatorTransition::function)
      .Field("events", &AnimatorTransition::events);
  // Registering the trigger operations lets an animation event on the same object call them by
  // functionName.
  r.Class<Animator>("Animator")
      .Field("parameters", &Animator::parameters)
      .Field("transitions", &Animator::transitions)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace gw
