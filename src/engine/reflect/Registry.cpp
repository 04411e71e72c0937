/*
 * Finds classes, fields and operations by name and runs the operations, on a component or, for
 * static ones, without any. Lookups within a class climb parent_ towards its bases.
 * EventList::Invoke hands each binding to CallBinding, which picks a component on the target and
 * calls the operation found; a name that matches nothing is passed over silently.
 */
#include "engine/reflect/Registry.h"

#include "engine/core/GameObject.h"

namespace gw {

// ---- classes -----------------------------------------------------------------------------

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->parent_)
    if (c == &other) return true;
  return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
  // The nearest class is searched first, so a derived class's field hides a base's field of the
  // same name.
  for (const ClassInfo* c = this; c; c = c->parent_)
    for (auto& f : c->fields_)
      if (f->Name() == name) return f.get();
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->parent_)
    for (auto& m : c->methods_)
      if (m.name == name) return &m;
  return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->parent_) chain.push_back(c);
  std::vector<const FieldInfo*> out;
  // Walked from the topmost base down, so base fields come first; a name declared in both appears
  // twice, though FindField gives only the derived one.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields_) out.push_back(f.get());
  return out;
}

const FieldInfo* RecordInfo::FindField(std::string_view name) const {
  for (auto& f : fields_)
    if (f->Name() == name) return f.get();
  return nullptr;
}

const std::pair<std::string, int>* EnumInfo::Find(std::string_view n) const {
  for (auto& v : values)
    if (v.first == n) return &v;
  return nullptr;
}

std::string EnumInfo::NameOf(int v) const {
  for (auto& [n, i] : values)
    if (i == v) return n;
  return std::to_string(v);
}

Registry& Registry::Global() {
  static Registry registry;
  return registry;
}

ClassInfo& Registry::Add(std::string name, const ClassInfo* parent, std::type_index type,
                         bool named) {
  classes_.push_back(std::make_unique<ClassInfo>(name, parent, type));
  ClassInfo& info = *classes_.back();
  info.index_ = static_cast<uint32_t>(classes_.size() - 1);
  // Registering a name again points it at the newer class, while the older ClassInfo stays in
  // classes_ with its index.
  if (named) byName_[std::move(name)] = &info;
  return info;
}

ClassInfo& detail::UnnamedClass(const std::type_info& type, uint8_t callbacks) {
  ClassInfo& info = Registry::Global().Add(ClassNameOf(type), nullptr, type, false);
  info.callbacks_ = callbacks;
  return info;
}

const std::string& detail::ClassName(const ClassInfo& info) { return info.Name(); }

const ClassInfo* Registry::FindClass(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

// ---- calls by name -----------------------------------------------------------------------

bool Registry::CallStatic(std::string_view className, std::string_view method,
                          const Value& arg) const {
  const ClassInfo* info = FindClass(className);
  const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
  // callStatic is empty for an operation that needs a component, so such a call returns false.
  if (!m || !m->callStatic) return false;
  m->callStatic(arg);
  return true;
}

namespace detail {
void CheckScene(const std::string& value, Node n, LoadContext& ctx) {
  if (value.empty()) return;
  if (std::string why = ctx.CheckSceneName(value); !why.empty()) ctx.Error(n, why);
}

}  // namespace detail

bool CallMethod(Component& c, std::string_view method, const Value& arg) {
  const MethodInfo* m = c.Class().FindMethod(method);
  if (!m) return false;
  m->call(c, arg);
  return true;
}

namespace {

void CallBinding(const Binding& b, const Value* dynamicArg) {
  GameObject* go = b.target.Get();
  if (!go) return;
  // Index 0 means the binding holds no argument: with a dynamicArg of 5 it passes 5, while a
  // binding holding 3 still passes 3.
  const Value& arg = (b.arg.index() == 0 && dynamicArg) ? *dynamicArg : b.arg;
  for (size_t i = 0; i < go->Components().size(); ++i) {
    Component& c = *go->Components()[i];
    // Names must match exactly, so a binding to a base class's name skips components of derived
    // classes.
    if (!b.component.empty() && c.Class().Name() != b.component) continue;
    if (const MethodInfo* m = c.Class().FindMethod(b.method)) {
      m->call(c, arg);
      return;
    }
  }
}

}  // namespace

void EventList::Invoke() const {
  // Copies: a call may change the list (a button that rebinds itself).
  auto bs = bindings;
  for (auto& b : bs) CallBinding(b, nullptr);
  // Copied only after the bindings ran, so a listener that a binding adds is still called in this
  // round, while one added by a listener waits for the next Invoke.
  auto ls = listeners;
  for (auto& l : ls) l();
}

void EventList::Invoke(const Value& dynamicArg) const {
  auto bs = bindings;
  for (auto& b : bs) CallBinding(b, &dynamicArg);
  auto ls = listeners;
  for (auto& l : ls) l();
}

}  // namespace gw
