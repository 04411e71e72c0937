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
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Value.h"
#include "engine/reflect/Node.h"

namespace gw {

class GameObject;
class ClassInfo;

// What the scene loader offers a field while it reads a value.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual void Error(Node at, std::string message) = 0;
  // Resolves the object path or id in `at` once every object of the file exists, then
  // calls `assign` with it; `assign` returns false with a message when the object does not fit.
  virtual void ResolveObject(Node at, std::function<bool(GameObject&, std::string&)> assign) = 0;
  // Runs `fn` after every object ref has been resolved (bindings check their operation then).
  virtual void Later(std::function<void()> fn) = 0;
  // Why `name` cannot be opened as a scene (for fields and operation arguments that name a
  // scene); empty when it can, or when the scenes are not known here.
  virtual std::string CheckSceneName(std::string_view) { return {}; }
};

// Old object or component -> its copy, for refs inside an instantiated subtree.
using RemapTable = std::unordered_map<const Object*, Object*>;

// What a number field means, declared with its registration: the unit its value is in and the
// values that make sense. A scene value outside the range is an error naming the unit, and every
// error about the field says what unit it is in.
struct FieldHint {
  FieldHint() = default;
  explicit FieldHint(std::string unitName) : unit(std::move(unitName)) {}
  FieldHint& Range(double low, double high) {
    min = low;
    max = high;
    return *this;
  }
  FieldHint& AtLeast(double low) {
    min = low;
    return *this;
  }

  std::string unit;  // "degrees per second", "degrees per frame", "seconds"; may be empty
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();

  bool Empty() const { return unit.empty() && !HasRange(); }
  bool HasRange() const {
    return min > -std::numeric_limits<double>::infinity() ||
           max < std::numeric_limits<double>::infinity();
  }
  bool Allows(double v) const { return v >= min && v <= max; }
  // "from 0 to 180", "at least 0", "at most 1"; empty without a range.
  std::string DescribeRange() const;
};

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

  // The text names a scene of the catalog (checked when a file is loaded).
  bool NamesScene() const { return namesScene_; }
  // Every number of the value lies in [RangeMin(), RangeMax()] (checked when loaded).
  bool Ranged() const { return ranged_; }
  float RangeMin() const { return min_; }
  float RangeMax() const { return max_; }
  void SetNamesScene() { namesScene_ = true; }
  void SetRange(float lo, float hi) {
    ranged_ = true;
    min_ = lo;
    max_ = hi;
  }

 private:
  std::string name_;
  std::string typeName_;
  FieldHint hint_;
  bool namesScene_ = false;
  bool ranged_ = false;
  float min_ = 0, max_ = 0;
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

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const std::pair<std::string, int>* Find(std::string_view n) const;
  std::string NameOf(int v) const;
};

template <class T>
struct TypeSlot {
  static inline ClassInfo* info = nullptr;
};
template <class R>
struct RecordSlot {
  static inline RecordInfo* info = nullptr;
};
template <class E>
struct EnumSlot {
  static inline EnumInfo* info = nullptr;
};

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

namespace detail {

std::string FormatFloat(float f);
bool ParseInt(std::string_view s, int& out);
bool ParseFloat(std::string_view s, float& out);
bool ParseBool(std::string_view s, bool& out);
// `s` in double quotes for a message (see Printable).
std::string Quote(std::string_view s);
std::string DescribeNode(Node n);
void LoadBinding(Binding& b, Node n, LoadContext& ctx);
void LoadFloats(float* out, int count, Node n, LoadContext& ctx, const char* what);
// Reports each number of a loaded value outside the field's range; `values` were read from `n`.
void CheckRange(const FieldInfo& field, const float* values, int count, Node n, LoadContext& ctx);
// Reports a text that names no scene (for fields that name one).
void CheckScene(const FieldInfo& field, const std::string& value, Node n, LoadContext& ctx);
std::string ClassNameOf(const std::type_info& t);

template <class T, class = void>
struct Codec;

template <>
struct Codec<int> {
  static std::string TypeName() { return "int"; }
  static void Load(int& v, Node n, LoadContext& ctx) {
    if (!n.IsScalar() || n.IsQuoted() || !ParseInt(n.Scalar(), v))
      ctx.Error(n, "expected an integer, found " + DescribeNode(n));
  }
  static void Remap(int&, const RemapTable&) {}
  static std::string Dump(int v) { return std::to_string(v); }
};

template <>
struct Codec<float> {
  static std::string TypeName() { return "float"; }
  static void Load(float& v, Node n, LoadContext& ctx) {
    if (!n.IsScalar() || n.IsQuoted() || !ParseFloat(n.Scalar(), v))
      ctx.Error(n, "expected a number, found " + DescribeNode(n));
  }
  static void Remap(float&, const RemapTable&) {}
  static std::string Dump(float v) { return FormatFloat(v); }
};

template <>
struct Codec<bool> {
  static std::string TypeName() { return "bool"; }
  static void Load(bool& v, Node n, LoadContext& ctx) {
    if (!n.IsScalar() || n.IsQuoted() || !ParseBool(n.Scalar(), v))
      ctx.Error(n, "expected true or false, found " + DescribeNode(n));
  }
  static void Remap(bool&, const RemapTable&) {}
  static std::string Dump(bool v) { return v ? "true" : "false"; }
};

template <>
struct Codec<std::string> {
  static std::string TypeName() { return "text"; }
  static void Load(std::string& v, Node n, LoadContext& ctx) {
    if (n.IsNull()) {
      v.clear();
    } else if (n.IsScalar()) {
      v.assign(n.Scalar());
    } else {
      ctx.Error(n, "expected a text, found " + DescribeNode(n));
    }
  }
  static void Remap(std::string&, const RemapTable&) {}
  static std::string Dump(const std::string& v) { return "\"" + v + "\""; }
};

template <>
struct Codec<Vec2> {
  static std::string TypeName() { return "vector2"; }
  static void Load(Vec2& v, Node n, LoadContext& ctx) { LoadFloats(&v.x, 2, n, ctx, "[x, y]"); }
  static void Remap(Vec2&, const RemapTable&) {}
  static std::string Dump(Vec2 v) { return "[" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + "]"; }
};

template <>
struct Codec<Vec3> {
  static std::string TypeName() { return "vector3"; }
  static void Load(Vec3& v, Node n, LoadContext& ctx) { LoadFloats(&v.x, 3, n, ctx, "[x, y, z]"); }
  static void Remap(Vec3&, const RemapTable&) {}
  static std::string Dump(Vec3 v) {
    return "[" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + "]";
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct Codec<Quat> {
  static std::string TypeName() { return "rotation"; }
  static void Load(Quat& q, Node n, LoadContext& ctx) {
    Vec3 e{};
    LoadFloats(&e.x, 3, n, ctx, "Euler angles [x, y, z]");
    q = FromEuler(e);
  }
  static void Remap(Quat&, const RemapTable&) {}
  static std::string Dump(Quat q) { return Codec<Vec3>::Dump(ToEuler(q)); }
};

template <>
struct Codec<Color> {
  static std::string TypeName() { return "colour"; }
  static void Load(Color& c, Node n, LoadContext& ctx);
  static void Remap(Color&, const RemapTable&) {}
  static std::string Dump(Color c);
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string TypeName() { return EnumSlot<E>::info ? EnumSlot<E>::info->name : "enum"; }
  static void Load(E& v, Node n, LoadContext& ctx) {
    const EnumInfo* info = EnumSlot<E>::info;
    int i = 0;
    if (n.IsScalar() && !n.IsQuoted() && ParseInt(n.Scalar(), i)) {
      v = static_cast<E>(i);
    } else if (info && n.IsScalar()) {
      if (auto* e = info->Find(n.Scalar())) {
        v = static_cast<E>(e->second);
      } else {
        std::string names;
        for (auto& [name, _] : info->values) names += (names.empty() ? "" : ", ") + name;
        ctx.Error(n, "unknown " + info->name + " value " + Quote(n.Scalar()) +
                         " (one of: " + names + ")");
      }
    } else {
      ctx.Error(n, "expected a " + TypeName() + " value, found " + DescribeNode(n));
    }
  }
  static void Remap(E&, const RemapTable&) {}
  static std::string Dump(E v) {
    return EnumSlot<E>::info ? EnumSlot<E>::info->NameOf(static_cast<int>(v))
                             : std::to_string(static_cast<int>(v));
  }
};

template <class T>
struct Codec<Ref<T>> {
  static std::string TypeName();
  static void Load(Ref<T>& r, Node n, LoadContext& ctx);
  static void Remap(Ref<T>& r, const RemapTable& table) {
    if (T* t = r.Get()) {
      auto it = table.find(static_cast<const Object*>(t));
      if (it != table.end()) r = Ref<T>(static_cast<T*>(it->second));
    }
  }
  static std::string Dump(const Ref<T>& r);
};

template <class V>
struct Codec<std::vector<V>> {
  static std::string TypeName() { return "list of " + Codec<V>::TypeName(); }
  static void Load(std::vector<V>& v, Node n, LoadContext& ctx) {
    if (n.IsNull()) {
      v.clear();
      return;
    }
    if (!n.IsSequence()) {
      ctx.Error(n, "expected a list, found " + DescribeNode(n));
      return;
    }
    // Sized first: refs inside elements are filled in later through their address.
    v.clear();
    v.resize(n.Size());
    for (uint32_t i = 0; i < n.Size(); ++i) Codec<V>::Load(v[i], n[i], ctx);
  }
  static void Remap(std::vector<V>& v, const RemapTable& table) {
    for (auto& e : v) Codec<V>::Remap(e, table);
  }
  static std::string Dump(const std::vector<V>& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Codec<V>::Dump(v[i]);
    return s + "]";
  }
};

template <>
struct Codec<EventList> {
  static std::string TypeName() { return "event list"; }
  static void Load(EventList& e, Node n, LoadContext& ctx);
  static void Remap(EventList& e, const RemapTable& table);
  static std::string Dump(const EventList& e);
};

void LoadRecord(const RecordInfo* info, const std::string& typeName, void* record, Node n,
                LoadContext& ctx);
std::string DumpRecord(const RecordInfo* info, const void* record);

// Any other type is a plain record registered with Registry::Record.
template <class R, class>
struct Codec {
  static std::string TypeName() {
    return RecordSlot<R>::info ? RecordSlot<R>::info->Name() : ClassNameOf(typeid(R));
  }
  static void Load(R& r, Node n, LoadContext& ctx) {
    LoadRecord(RecordSlot<R>::info, TypeName(), &r, n, ctx);
  }
  static void Remap(R& r, const RemapTable& table) {
    if (auto* info = RecordSlot<R>::info)
      for (auto& f : info->Fields()) f->Remap(&r, table);
  }
  static std::string Dump(const R& r) { return DumpRecord(RecordSlot<R>::info, &r); }
};

// Adds what a hinted field means to every error its value gives.
class HintedContext final : public LoadContext {
 public:
  HintedContext(LoadContext& inner, const FieldInfo& field) : inner_(inner), field_(field) {}
  void Error(Node at, std::string message) override;
  void ResolveObject(Node at, std::function<bool(GameObject&, std::string&)> assign) override {
    inner_.ResolveObject(at, std::move(assign));
  }
  void Later(std::function<void()> fn) override { inner_.Later(std::move(fn)); }
  bool Failed() const { return failed_; }

 private:
  LoadContext& inner_;
  const FieldInfo& field_;
  bool failed_ = false;
};

// An error at `at` when `value` is outside the field's declared range.
void CheckRange(const FieldInfo& field, double value, Node at, LoadContext& ctx);

template <class Owner, class V, bool IsComponent>
class MemberField final : public FieldInfo {
 public:
  MemberField(std::string name, V Owner::*member)
      : FieldInfo(std::move(name), Codec<V>::TypeName()), member_(member) {}
  void Load(void* owner, Node value, LoadContext& ctx) const override {
    V& v = Self(owner).*member_;
    if (Hint().Empty()) {
      Codec<V>::Load(v, value, ctx);
    } else {
      HintedContext hinted(ctx, *this);
      Codec<V>::Load(v, value, hinted);
      if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>)
        if (!hinted.Failed()) CheckRange(*this, static_cast<double>(v), value, ctx);
    }
    if constexpr (std::is_same_v<V, float>) {
      if (Ranged()) CheckRange(*this, &v, 1, value, ctx);
    } else if constexpr (std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3>) {
      if (Ranged())
        CheckRange(*this, &v.x, static_cast<int>(sizeof(V) / sizeof(float)), value, ctx);
    } else if constexpr (std::is_same_v<V, std::string>) {
      if (NamesScene()) CheckScene(*this, v, value, ctx);
    }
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
    Codec<V>::Load(v, value, ctx);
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
  // A field with its unit and range:
  //   .Field("speed", &T::speed, FieldHint("degrees per frame").Range(0, 180))
  template <class V>
  ClassBuilder& Field(std::string name, V T::*member, FieldHint hint) {
    Field(std::move(name), member);
    info_.fields_.back()->SetHint(std::move(hint));
    return *this;
  }
  // A number or vector field whose every number must lie in [lo, hi].
  template <class V>
  ClassBuilder& Field(std::string name, V T::*member, float lo, float hi) {
    Field(std::move(name), member);
    info_.fields_.back()->SetRange(lo, hi);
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
    if (!TypeSlot<T>::info) {
      ClassInfo& info = Global().Add(detail::ClassNameOf(typeid(T)), nullptr, typeid(T), false);
      info.callbacks_ = detail::CallbacksOf<T>();
      TypeSlot<T>::info = &info;
    }
    return *TypeSlot<T>::info;
  }

 private:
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

template <class T>
const ClassInfo& ClassOf() {
  return Registry::Of<T>();
}

namespace detail {

template <class T>
std::string Codec<Ref<T>>::TypeName() {
  if constexpr (std::is_same_v<T, GameObject>)
    return "object";
  else
    return "ref to " + ClassOf<T>().Name();
}

template <class T>
void Codec<Ref<T>>::Load(Ref<T>& r, Node n, LoadContext& ctx) {
  r.Reset();
  if (n.IsNull()) return;
  ctx.ResolveObject(n, [&r](GameObject& go, std::string& error) {
    if constexpr (std::is_same_v<T, GameObject>) {
      r = Ref<T>(&go);
    } else if constexpr (std::is_same_v<T, Transform>) {
      r = Ref<T>(&go.GetTransform());
    } else {
      T* c = go.GetComponent<T>();
      if (!c) {
        error = "object " + Quote(go.Name()) + " has no " + ClassOf<T>().Name() + " component";
        return false;
      }
      r = Ref<T>(c);
    }
    return true;
  });
}

std::string DumpObjectPath(const GameObject* go);

template <class T>
std::string Codec<Ref<T>>::Dump(const Ref<T>& r) {
  T* t = r.Get();
  if (!t) return r.WasSet() ? "(destroyed)" : "null";
  if constexpr (std::is_same_v<T, GameObject>)
    return DumpObjectPath(t);
  else
    return DumpObjectPath(&t->GetGameObject());
}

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
