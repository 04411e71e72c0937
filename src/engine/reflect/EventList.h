#pragma once
// Calls to operations by name, as buttons and scene events hold them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace gw {

class Component;
class GameObject;

// A call to an operation by name, as buttons and scene events hold them.
struct Binding {
  Ref<GameObject> target;
  std::string component;  // class name; empty: the first component that has the operation
  std::string method;
  Value arg;
};

// A list of bindings set in the scene, plus listeners added by code.
struct EventList {
  std::vector<Binding> bindings;
  std::vector<std::function<void()>> listeners;

  void AddListener(std::function<void()> fn) { listeners.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners.clear(); }
  bool Empty() const { return bindings.empty() && listeners.empty(); }
  // Calls every binding, then every listener. A binding whose target is gone does nothing.
  void Invoke() const;
  // Like Invoke, but bindings without an argument of their own get `dynamicArg`.
  void Invoke(const Value& dynamicArg) const;
};

// Calls one operation of one component by name; false when the class has no such operation.
bool CallMethod(Component& c, std::string_view method, const Value& arg = {});

}  // namespace gw
