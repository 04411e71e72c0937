#pragma once
// The component registry: every class that scenes, buttons, scheduled calls and
// messages may reach by name registers its fields and operations here.
//
// Registration is explicit, one function per module (RegisterEngineTypes,
// RegisterGameTypes), so that nothing depends on static initialisers that a
// static library may drop:
//
//   r.Class<ZUNTStartLoading>("ZUNTStartLoading")
//       .Field("SceneToLoad", &ZUNTStartLoading::SceneToLoad)
//       .Field("AnimationTime", &ZUNTStartLoading::AnimationTime)
//       .Method("StartLoading", &ZUNTStartLoading::StartLoading);

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ClassOf.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Value.h"
#include "engine/reflect/Codecs.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/FieldHint.h"
#include "engine/reflect/Node.h"

namespace gw {

class GameObject;
class ClassInfo;

class FieldInfo {
 public:
  FieldInfo(std::string name, std::string typeName)
      : name_(std::move(name)), typeName_(std::move(typeName)) {}
  virtual ~FieldInfo() = default;
  const std::string& Name() const { return name_; }
  const std::string& TypeName() const { return typeName_; }
  const FieldHint& Hint() const { return hint_; }
  void SetHint(FieldHint hint) { hint_ = std::move(hint); }
  // `owner` is a Component* for class fields and the record itself for record fields.
  virtual void Load(void* owner, Node value, LoadContext& ctx) const = 0;
  virtual void Copy(const void* from, void* to) const = 0;
  virtual void Remap(void* owner, const RemapTable& table) const = 0;
  virtual std::string Dump(const void* owner) const = 0;
  // The object an object field holds, for code that reaches another folder's component by its
  // field's name; nullptr when empty or for a field of another kind.
  virtual GameObject* ObjectIn(const void* /*owner*/) const { return nullptr; }

  // The text names a scene of the catalog (checked when a file is loaded).
  bool NamesScene() const { return namesScene_; }
  void SetNamesScene() { namesScene_ = true; }

 private:
  std::string name_;
  std::string typeName_;
  FieldHint hint_;
  bool namesScene_ = false;
};

struct MethodInfo {
  std::string name;
  ValueKind arg = ValueKind::None;
  std::function<void(Component&, const Value&)> call;
  // Set for a static operation: it needs no component (see Registry::CallStatic).
  std::function<void(const Value&)> callStatic = nullptr;
  bool sceneArg = false;  // the text argument names a scene of the catalog
};

class ClassInfo {
 public:
  ClassInfo(std::string name, const ClassInfo* parent, std::type_index type)
      : name_(std::move(name)), parent_(parent), type_(type) {}

  const std::string& Name() const { return name_; }
  const ClassInfo* Parent() const { return parent_; }
  std::type_index Type() const { return type_; }
  // Dense and unique among the registry's classes (registered or not): a type id.
  uint32_t Index() const { return index_; }
  bool IsA(const ClassInfo& other) const;
  bool CanCreate() const { return bool(factory_); }
  std::unique_ptr<Component> Create() const { return factory_(); }
  uint8_t Callbacks() const { return callbacks_; }

  // Fields and operations of this class and its registered bases.
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  std::vector<const FieldInfo*> AllFields() const;
  const std::vector<std::unique_ptr<FieldInfo>>& OwnFields() const { return fields_; }
  const std::vector<MethodInfo>& OwnMethods() const { return methods_; }

 private:
  template <class T>
  friend class ClassBuilder;
  friend class Registry;
  friend ClassInfo& detail::UnnamedClass(const std::type_info& type, uint8_t callbacks);
  std::string name_;
  const ClassInfo* parent_;
  std::type_index type_;
  uint32_t index_ = 0;
  std::function<std::unique_ptr<Component>()> factory_;
  std::vector<std::unique_ptr<FieldInfo>> fields_;
  std::vector<MethodInfo> methods_;
  uint8_t callbacks_ = 0;
};

// Plain records (a level's settings, a reward) are fields made of fields.
class RecordInfo {
 public:
  explicit RecordInfo(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  const FieldInfo* FindField(std::string_view name) const;
  const std::vector<std::unique_ptr<FieldInfo>>& Fields() const { return fields_; }

 private:
  template <class R>
  friend class RecordBuilder;
  std::string name_;
  std::vector<std::unique_ptr<FieldInfo>> fields_;
};

namespace detail {

// Adds what a hinted field means to every error its value gives.
class HintedContext final : public LoadContext {
 public:
  HintedContext(LoadContext& inner, const FieldInfo& field) : inner_(inner), field_(field) {}
  void Error(Node at, std::string message) override;
  void ResolveObject(Node at, std::function<bool(GameObject&, std::string&)> assign) override {
    inner_.ResolveObject(at, std::move(assign));
  }
  void Later(std::function<void()> fn) override { inner_.Later(std::move(fn)); }
  World* TargetWorld() override { return inner_.TargetWorld(); }
  bool Failed() const { return failed_; }

 private:
  LoadContext& inner_;
  const FieldInfo& field_;
  bool failed_ = false;
};

// Reports a text that names no scene (for fields that name one).
void CheckScene(const std::string& value, Node n, LoadContext& ctx);

// Reports each number of a loaded value (one, or a vector's) outside the field's range, at its
// own place in the file; `values` were read from `n`.
void CheckRange(const FieldInfo& field, const float* values, int count, Node n, LoadContext& ctx);
void CheckRange(const FieldInfo& field, double value, Node n, LoadContext& ctx);

template <class V>
constexpr bool kHintable = (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) ||
                           std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>;

// Reads a field's value: through its codec, then with its hint (the unit added to each error,
// each number checked against the range) and, for a scene name, against the catalog.
template <class V>
void LoadValue(const FieldInfo& field, V& v, Node value, LoadContext& ctx) {
  if (field.Hint().Empty()) {
    Codec<V>::Load(v, value, ctx);
  } else {
    HintedContext hinted(ctx, field);
    Codec<V>::Load(v, value, hinted);
    if constexpr (std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>) {
      if (!hinted.Failed()) CheckRange(field, &v.x, V::length(), value, ctx);
    } else if constexpr (kHintable<V>) {
      if (!hinted.Failed()) CheckRange(field, static_cast<double>(v), value, ctx);
    }
  }
  if constexpr (std::is_same_v<V, std::string>)
    if (field.NamesScene()) CheckScene(v, value, ctx);
}

template <class Owner, class V, bool IsComponent>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, V Owner::*member)
      : FieldInfo(std::move(name), Codec<V>::TypeName()), member_(member) {}
  void Load(void* owner, Node value, LoadContext& ctx) const override {
    LoadValue(*this, Self(owner).*member_, value, ctx);
  }
  void Copy(const void* from, void* to) const override {
    Self(to).*member_ = Self(const_cast<void*>(from)).*member_;
  }
  void Remap(void* owner, const RemapTable& table) const override {
    Codec<V>::Remap(Self(owner).*member_, table);
  }
  std::string Dump(const void* owner) const override {
    return Codec<V>::Dump(Self(const_cast<void*>(owner)).*member_);
  }
  GameObject* ObjectIn(const void* owner) const override {
    if constexpr (std::is_same_v<V, Ref<GameObject>>)
      return (Self(const_cast<void*>(owner)).*member_).Get();
    else
      return nullptr;
  }

 private:
  static Owner& Self(void* p) {
    if constexpr (IsComponent)
      return *static_cast<Owner*>(static_cast<Component*>(p));
    else
      return *static_cast<Owner*>(p);
  }
  V Owner::*member_;
};

// A field read and written through the class's getter and setter (the setter may note the
// change, as a collider's do for the physics world).
template <class Owner, class V>
class PropertyField final : public FieldInfo {
 public:
  using Getter = V (Owner::*)() const;
  using Setter = void (Owner::*)(V);
  PropertyField(std::string name, Getter get, Setter set)
      : FieldInfo(std::move(name), Codec<V>::TypeName()), get_(get), set_(set) {}
  void Load(void* owner, Node value, LoadContext& ctx) const override {
    Owner& self = Self(owner);
    V v = (self.*get_)();
    LoadValue(*this, v, value, ctx);
    (self.*set_)(v);
  }
  void Copy(const void* from, void* to) const override {
    (Self(to).*set_)((Self(const_cast<void*>(from)).*get_)());
  }
  void Remap(void* owner, const RemapTable& table) const override {
    Owner& self = Self(owner);
    V v = (self.*get_)();
    Codec<V>::Remap(v, table);
    (self.*set_)(v);
  }
  std::string Dump(const void* owner) const override {
    return Codec<V>::Dump((Self(const_cast<void*>(owner)).*get_)());
  }

 private:
  static Owner& Self(void* p) { return *static_cast<Owner*>(static_cast<Component*>(p)); }
  Getter get_;
  Setter set_;
};

template <class A>
A ConvertArg(const Value& v);

template <class A>
constexpr ValueKind ArgKind() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>)
    return ValueKind::Int;
  else if constexpr (std::is_same_v<D, float>)
    return ValueKind::Float;
  else if constexpr (std::is_same_v<D, bool>)
    return ValueKind::Bool;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return ValueKind::String;
  else
    return ValueKind::Object;
}

}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class V>
  ClassBuilder& Field(std::string name, V T::*member) {
    info_.fields_.push_back(
        std::make_unique<detail::MemberField<T, V, true>>(std::move(name), member));
    return *this;
  }
  // A field behind a getter and a setter: scenes, copies and dumps go through them.
  template <class V>
  ClassBuilder& Property(std::string name, V (T::*get)() const, void (T::*set)(V)) {
    info_.fields_.push_back(
        std::make_unique<detail::PropertyField<T, V>>(std::move(name), get, set));
    return *this;
  }
  // A number or vector field with its unit and range (see FieldHint):
  //   .Field("speed", &T::speed, FieldHint("degrees per frame").Range(0, 180))
  template <class V>
  ClassBuilder& Field(std::string name, V T::*member, FieldHint hint) {
    static_assert(detail::kHintable<V>, "a unit and a range belong to a number or a vector");
    Field(std::move(name), member);
    info_.fields_.back()->SetHint(std::move(hint));
    return *this;
  }
  // A property with its unit and range.
  template <class V>
  ClassBuilder& Property(std::string name, V (T::*get)() const, void (T::*set)(V), FieldHint hint) {
    static_assert(detail::kHintable<V>, "a unit and a range belong to a number or a vector");
    Property(std::move(name), get, set);
    info_.fields_.back()->SetHint(std::move(hint));
    return *this;
  }
  // A text field that names a scene of the catalog.
  ClassBuilder& SceneField(std::string name, std::string T::*member) {
    Field(std::move(name), member);
    info_.fields_.back()->SetNamesScene();
    return *this;
  }
  // An operation whose text argument names a scene of the catalog (it opens that scene).
  template <class Fn>
  ClassBuilder& SceneMethod(std::string name, Fn fn) {
    Method(std::move(name), fn);
    info_.methods_.back().sceneArg = true;
    return *this;
  }
  // An operation with no argument; a returned sequence is started on the component.
  template <class C, class R>
  ClassBuilder& Method(std::string name, R (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods_.push_back({std::move(name),
                              ValueKind::None,
                              [fn](Component& c, const Value&) {
                                if constexpr (std::is_same_v<R, Sequence>)
                                  c.StartSequence((static_cast<T&>(c).*fn)());
                                else
                                  (void)(static_cast<T&>(c).*fn)();
                              },
                              {}});
    return *this;
  }
  template <class C, class R, class A>
  ClassBuilder& Method(std::string name, R (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods_.push_back(
        {std::move(name), detail::ArgKind<A>(), [fn](Component& c, const Value& v) {
           auto a = detail::ConvertArg<std::decay_t<A>>(v);
           if constexpr (std::is_same_v<R, Sequence>)
             c.StartSequence((static_cast<T&>(c).*fn)(a));
           else
             (void)(static_cast<T&>(c).*fn)(a);
         }});
    return *this;
  }
  // A static operation (a function of the class, not of one component), under its own name:
  // bindings, Invoke and SendMessage reach it through any component of the class, and
  // Registry::CallStatic by the class name alone.
  template <class R>
  ClassBuilder& Method(std::string name, R (*fn)()) {
    static_assert(!std::is_same_v<R, Sequence>, "a sequence needs a component to run on");
    return Static(std::move(name), ValueKind::None, [fn](const Value&) { (void)fn(); });
  }
  template <class R, class A>
  ClassBuilder& Method(std::string name, R (*fn)(A)) {
    static_assert(!std::is_same_v<R, Sequence>, "a sequence needs a component to run on");
    return Static(std::move(name), detail::ArgKind<A>(),
                  [fn](const Value& v) { (void)fn(detail::ConvertArg<std::decay_t<A>>(v)); });
  }
  ClassInfo& Info() { return info_; }

 private:
  ClassBuilder& Static(std::string name, ValueKind arg, std::function<void(const Value&)> fn) {
    auto call = [fn](Component&, const Value& v) { fn(v); };
    info_.methods_.push_back({std::move(name), arg, std::move(call), std::move(fn)});
    return *this;
  }
  ClassInfo& info_;
};

template <class R>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo& info) : info_(info) {}
  template <class V>
  RecordBuilder& Field(std::string name, V R::*member) {
    info_.fields_.push_back(
        std::make_unique<detail::MemberField<R, V, false>>(std::move(name), member));
    return *this;
  }

 private:
  RecordInfo& info_;
};

class Registry {
 public:
  // The process-wide registry (type metadata only; no game state lives here).
  static Registry& Global();

  template <class T, class Base = Behaviour>
  ClassBuilder<T> Class(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    const ClassInfo* parent = nullptr;
    if constexpr (!std::is_same_v<Base, Component> && !std::is_same_v<Base, Behaviour>)
      parent = &Of<Base>();
    ClassInfo& info = Add(std::move(name), parent, typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info.callbacks_ = detail::CallbacksOf<T>();
    TypeSlot<T>::info = &info;
    return ClassBuilder<T>(info);
  }

  template <class R>
  RecordBuilder<R> Record(std::string name) {
    records_.push_back(std::make_unique<RecordInfo>(std::move(name)));
    RecordSlot<R>::info = records_.back().get();
    return RecordBuilder<R>(*records_.back());
  }

  template <class E>
  void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    auto info = std::make_unique<EnumInfo>();
    info->name = std::move(name);
    for (auto& [n, v] : values) info->values.emplace_back(n, static_cast<int>(v));
    EnumSlot<E>::info = info.get();
    enums_.push_back(std::move(info));
  }

  const ClassInfo* FindClass(std::string_view name) const;
  const std::vector<std::unique_ptr<ClassInfo>>& Classes() const { return classes_; }
  // Calls the static operation `method` of the class named `className`; false when there is
  // no such class or static operation. Lets one game folder raise another's entry points by
  // name without linking against it.
  bool CallStatic(std::string_view className, std::string_view method, const Value& arg = {}) const;

  // The class info of T: the registered one, or an unnamed one made on first use.
  template <class T>
  static const ClassInfo& Of() {
    return ClassOf<T>();
  }

 private:
  friend ClassInfo& detail::UnnamedClass(const std::type_info& type, uint8_t callbacks);
  ClassInfo& Add(std::string name, const ClassInfo* parent, std::type_index type,
                 bool named = true);
  std::vector<std::unique_ptr<ClassInfo>> classes_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, ClassInfo*, NameHash, std::equal_to<>> byName_;
  std::vector<std::unique_ptr<RecordInfo>> records_;
  std::vector<std::unique_ptr<EnumInfo>> enums_;
};

namespace detail {

template <class A>
A ConvertArg(const Value& v) {
  if constexpr (std::is_same_v<A, int>) {
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* i = std::get_if<int>(&v)) return *i;
    return 0;
  } else if constexpr (std::is_same_v<A, float>) {
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* f = std::get_if<float>(&v)) return *f;
    return 0.0f;
  } else if constexpr (std::is_same_v<A, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    return false;
  } else if constexpr (std::is_same_v<A, std::string> || std::is_same_v<A, std::string_view>) {
    if (auto* s = std::get_if<std::string>(&v)) return A(*s);
    return A();
  } else if constexpr (std::is_same_v<A, GameObject*>) {
    if (auto* o = std::get_if<Ref<GameObject>>(&v)) return o->Get();
    return nullptr;
  } else if constexpr (std::is_same_v<A, Ref<GameObject>>) {
    if (auto* o = std::get_if<Ref<GameObject>>(&v)) return *o;
    return {};
  } else {
    static_assert(sizeof(A) == 0,
                  "operations take no argument or one int, float, bool, text or object");
  }
}

}  // namespace detail

}  // namespace gw
