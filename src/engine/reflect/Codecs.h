#pragma once
// How each kind of field value is read from a scene file, copied into a copy's refs and
// written in a dump: Codec<V> for numbers, texts, vectors, rotations, colours, enums, refs,
// lists, bindings and plain records. The registry's fields hold a codec each; nothing here
// knows which classes exist beyond the names it asks the registry for.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/ClassOf.h"
#include "engine/core/GameObject.h"
#include "engine/core/RemapTable.h"
#include "engine/core/Value.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/Node.h"

namespace gw {

class GameObject;
class ClassInfo;
class RecordInfo;
class World;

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
  // The world the values are read for: names of shared things (materials, mixers) are its
  // run's. nullptr where values belong to no world (settings files).
  virtual World* TargetWorld() { return nullptr; }
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const std::pair<std::string, int>* Find(std::string_view n) const;
  std::string NameOf(int v) const;
};

template <class R>
struct RecordSlot {
  static inline RecordInfo* info = nullptr;
};
template <class E>
struct EnumSlot {
  static inline EnumInfo* info = nullptr;
};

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
std::string ClassNameOf(const std::type_info& t);
// The registered name of a component class (or its C++ name when none was registered).
const std::string& ClassName(const ClassInfo& info);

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
void RemapRecord(const RecordInfo* info, void* record, const RemapTable& table);
std::string DumpRecord(const RecordInfo* info, const void* record);
const std::string& RecordName(const RecordInfo& info);

// Any other type is a plain record registered with Registry::Record.
template <class R, class>
struct Codec {
  static std::string TypeName() {
    return RecordSlot<R>::info ? RecordName(*RecordSlot<R>::info) : ClassNameOf(typeid(R));
  }
  static void Load(R& r, Node n, LoadContext& ctx) {
    LoadRecord(RecordSlot<R>::info, TypeName(), &r, n, ctx);
  }
  static void Remap(R& r, const RemapTable& table) { RemapRecord(RecordSlot<R>::info, &r, table); }
  static std::string Dump(const R& r) { return DumpRecord(RecordSlot<R>::info, &r); }
};

template <class T>
std::string Codec<Ref<T>>::TypeName() {
  if constexpr (std::is_same_v<T, GameObject>)
    return "object";
  else
    return "ref to " + ClassName(ClassOf<T>());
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
        error = "object " + Quote(go.Name()) + " has no " + ClassName(ClassOf<T>()) + " component";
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

}  // namespace detail
}  // namespace gw
