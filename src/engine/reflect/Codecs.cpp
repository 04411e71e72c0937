#include "engine/reflect/Codecs.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"

namespace gw {

namespace detail {

std::string ClassNameOf(const std::type_info& t) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : t.name();
  std::free(demangled);
  if (out.rfind("gw::", 0) == 0) out.erase(0, 4);
  return out;
}

std::string FormatFloat(float f) { return fmt::format("{}", f); }

bool ParseInt(std::string_view s, int& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool ParseFloat(std::string_view s, float& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty() && std::isfinite(out);
}

bool ParseBool(std::string_view s, bool& out) {
  if (s == "true" || s == "True" || s == "yes" || s == "on") {
    out = true;
    return true;
  }
  if (s == "false" || s == "False" || s == "no" || s == "off") {
    out = false;
    return true;
  }
  return false;
}

std::string Quote(std::string_view s) { return fmt::format("\"{}\"", Printable(s)); }

std::string DescribeNode(Node n) {
  switch (n.GetType()) {
    case Node::Type::Invalid:
      return "nothing";
    case Node::Type::Null:
      return "null";
    case Node::Type::Scalar:
      return Quote(n.Scalar());
    case Node::Type::Sequence:
      return "a list";
    case Node::Type::Map:
      return "a map";
  }
  return "?";
}

void LoadFloats(float* out, int count, Node n, LoadContext& ctx, const char* what) {
  if (!n.IsSequence() || static_cast<int>(n.Size()) != count) {
    ctx.Error(n, fmt::format("expected {}, found {}", what, DescribeNode(n)));
    return;
  }
  for (int i = 0; i < count; ++i) {
    Node e = n[i];
    if (!e.IsScalar() || !ParseFloat(e.Scalar(), out[i]))
      ctx.Error(e, "expected a number, found " + DescribeNode(e));
  }
}

void Codec<Color>::Load(Color& c, Node n, LoadContext& ctx) {
  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  if (n.IsScalar() && n.Scalar().size() >= 7 && n.Scalar()[0] == '#') {
    if (std::optional<Color> parsed = ParseHexColor(n.Scalar()))
      c = *parsed;
    else
      ctx.Error(n, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + DescribeNode(n));
    return;
  }
  if (n.IsSequence() && (n.Size() == 3 || n.Size() == 4)) {
    float v[4] = {1, 1, 1, 1};
    LoadFloats(v, static_cast<int>(n.Size()), n, ctx, "a colour [r, g, b, a]");
    for (uint32_t i = 0; i < n.Size(); ++i)
      if (!(v[i] >= 0 && v[i] <= 1))
        ctx.Error(n[i], fmt::format("colour values lie in 0..1, found {}", FormatFloat(v[i])));
    c = {v[0], v[1], v[2], v[3]};
    return;
  }
  ctx.Error(n, "expected a colour [r, g, b, a] or \"#rrggbb\", found " + DescribeNode(n));
}

std::string Codec<Color>::Dump(Color c) {
  return fmt::format("[{}, {}, {}, {}]", c.r, c.g, c.b, c.a);
}

void LoadRecord(const RecordInfo* info, const std::string& typeName, void* record, Node n,
                LoadContext& ctx) {
  if (!info) {
    ctx.Error(n, "type " + typeName + " cannot be read from a scene file");
    return;
  }
  if (!n.IsMap()) {
    ctx.Error(n, "expected a " + info->Name() + " record (a map), found " + DescribeNode(n));
    return;
  }
  for (uint32_t i = 0; i < n.Size(); ++i) {
    std::string_view key = n.Key(i).Scalar();
    const FieldInfo* f = info->FindField(key);
    if (!f) {
      ctx.Error(n.Key(i), fmt::format("{} has no field {}", info->Name(), Quote(key)));
      continue;
    }
    f->Load(record, n.Value(i), ctx);
  }
}

void RemapRecord(const RecordInfo* info, void* record, const RemapTable& table) {
  if (!info) return;
  for (auto& f : info->Fields()) f->Remap(record, table);
}

const std::string& RecordName(const RecordInfo& info) { return info.Name(); }

std::string DumpRecord(const RecordInfo* info, const void* record) {
  if (!info) return "{}";
  std::string s = "{";
  for (size_t i = 0; i < info->Fields().size(); ++i) {
    auto& f = info->Fields()[i];
    s += (i ? ", " : "") + f->Name() + ": " + f->Dump(record);
  }
  return s + "}";
}

std::string DumpObjectPath(const GameObject* go) {
  std::string path = go->Name();
  for (const Transform* t = go->GetTransform().Parent(); t; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return path;
}

// Bindings are written as
//   - target: Canvas/PauseScreen
//     call: GamePlayController.PauseGame   (or just PauseGame)
//     arg: 3                                (optional)
void LoadBinding(Binding& b, Node n, LoadContext& ctx) {
  if (!n.IsMap()) {
    ctx.Error(n, "expected a binding {target: PATH, call: Component.Operation}, found " +
                     DescribeNode(n));
    return;
  }
  Node target = n.Get("target"), call = n.Get("call"), arg = n.Get("arg");
  for (uint32_t i = 0; i < n.Size(); ++i) {
    std::string_view k = n.Key(i).Scalar();
    if (k != "target" && k != "call" && k != "arg")
      ctx.Error(n.Key(i), fmt::format("a binding has no field {} (target, call, arg)", Quote(k)));
  }
  if (!target.IsValid() || !call.IsScalar()) {
    ctx.Error(n, "a binding needs a target and a call");
    return;
  }
  std::string_view c = call.Scalar();
  if (size_t dot = c.rfind('.'); dot != std::string_view::npos) {
    b.component.assign(c.substr(0, dot));
    b.method.assign(c.substr(dot + 1));
  } else {
    b.method.assign(c);
  }
  Binding* bp = &b;
  ctx.ResolveObject(target, [bp, arg, &ctx](GameObject& go, std::string& error) {
    bp->target = Ref<GameObject>(&go);
    // The operation must exist on the target now; its argument is read by its declared kind.
    const MethodInfo* m = nullptr;
    for (auto& comp : go.Components()) {
      if (!bp->component.empty() && comp->Class().Name() != bp->component) continue;
      if ((m = comp->Class().FindMethod(bp->method))) break;
    }
    if (!m) {
      error = bp->component.empty()
                  ? fmt::format("no component of {} has an operation {}", Quote(go.Name()),
                                Quote(bp->method))
                  : fmt::format("{} has no {} component with an operation {}", Quote(go.Name()),
                                Printable(bp->component), Quote(bp->method));
      return false;
    }
    if (!arg.IsValid()) return true;
    switch (m->arg) {
      case ValueKind::None:
        ctx.Error(arg, fmt::format("{} takes no argument", Printable(bp->method)));
        break;
      case ValueKind::Int: {
        int v = 0;
        Codec<int>::Load(v, arg, ctx);
        bp->arg = v;
        break;
      }
      case ValueKind::Float: {
        float v = 0;
        Codec<float>::Load(v, arg, ctx);
        bp->arg = v;
        break;
      }
      case ValueKind::Bool: {
        bool v = false;
        Codec<bool>::Load(v, arg, ctx);
        bp->arg = v;
        break;
      }
      case ValueKind::String: {
        std::string v;
        Codec<std::string>::Load(v, arg, ctx);
        if (m->sceneArg)
          if (std::string why = ctx.CheckSceneName(v); !why.empty())
            ctx.Error(arg, fmt::format("{} opens a scene: {}", bp->method, why));
        bp->arg = v;
        break;
      }
      case ValueKind::Object:
        ctx.ResolveObject(arg, [bp](GameObject& o, std::string&) {
          bp->arg = Ref<GameObject>(&o);
          return true;
        });
        break;
    }
    return true;
  });
}

void Codec<EventList>::Load(EventList& e, Node n, LoadContext& ctx) {
  e.bindings.clear();
  if (n.IsNull()) return;
  if (!n.IsSequence()) {
    ctx.Error(n, "expected a list of bindings, found " + DescribeNode(n));
    return;
  }
  e.bindings.resize(n.Size());
  for (uint32_t i = 0; i < n.Size(); ++i) LoadBinding(e.bindings[i], n[i], ctx);
}

void Codec<EventList>::Remap(EventList& e, const RemapTable& table) {
  for (auto& b : e.bindings) {
    Codec<Ref<GameObject>>::Remap(b.target, table);
    if (auto* o = std::get_if<Ref<GameObject>>(&b.arg)) Codec<Ref<GameObject>>::Remap(*o, table);
  }
}

std::string Codec<EventList>::Dump(const EventList& e) {
  std::string s = "[";
  for (size_t i = 0; i < e.bindings.size(); ++i) {
    auto& b = e.bindings[i];
    s += (i ? ", " : "") + Codec<Ref<GameObject>>::Dump(b.target) + " -> " +
         (b.component.empty() ? "" : b.component + ".") + b.method;
    if (b.arg.index() != 0) s += "(" + ValueToString(b.arg) + ")";
  }
  return s + "]";
}

}  // namespace detail
}  // namespace gw
