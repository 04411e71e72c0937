#pragma once
// A component class's type id, known to the core without the registry's names and fields:
// ClassOf<T>() is the class info the registry made for T, or an unnamed one made on first use
// (a class that is only ever added from code needs no registration).

#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"

namespace gw {

template <class T>
struct TypeSlot {
  static inline ClassInfo* info = nullptr;
};

namespace detail {

// The unnamed class info of a type no registration named (made by the registry).
ClassInfo& UnnamedClass(const std::type_info& type, uint8_t callbacks);

template <class T>
constexpr uint8_t CallbacksOf() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHasUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    m |= kHasFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    m |= kHasLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>)
    m |= kHasTriggerEnter;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>)
    m |= kHasTriggerStay;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
    m |= kHasTriggerExit;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(Collision&)>)
    m |= kHasCollisionEnter;
  return m;
}

}  // namespace detail

template <class T>
const ClassInfo& ClassOf() {
  if (!TypeSlot<T>::info)
    TypeSlot<T>::info = &detail::UnnamedClass(typeid(T), detail::CallbacksOf<T>());
  return *TypeSlot<T>::info;
}

}  // namespace gw
