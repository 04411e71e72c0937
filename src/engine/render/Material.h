#pragma once
// Materials: a main colour plus named colours and floats that the window's shaders read.
//
// Materials are shared: every renderer and component that names "Rock" in a scene gets the
// same Material of the run, so changing its colour changes every user (Materials below).
// A component that wants its own copy makes one (std::make_shared<Material>(*shared)) or
// asks its renderer for an instance (Renderer::GetMaterial).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/reflect/Registry.h"

namespace gw {

class Material {
 public:
  explicit Material(std::string name = "Material") : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The main colour, the same property as "_Color".
  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }

  // A named colour ("_TintColor"); white when the material has no such property.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color c);
  // A named float ("_Rotation"); 0 when the material has no such property.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  bool HasProperty(std::string_view property) const;

  // Name of the look the window draws with ("Standard", "Unlit", "Skybox").
  const std::string& Shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }

  const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }

 private:
  std::string name_;
  std::string shader_ = "Standard";
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

// The run's shared materials by name.
class Materials {
 public:
  // The material of that name, made (white, "Standard") on first use.
  MaterialPtr Get(std::string_view name);
  // The material of that name, or nullptr.
  MaterialPtr Find(std::string_view name) const;
  // Puts `material` under its name, replacing an earlier one (loaders of material files).
  void Define(MaterialPtr material);

  // Get() on the library of the world's run; an unshared material when the world belongs to
  // no run (the scene validator builds scenes in a world of its own).
  static MaterialPtr Shared(World& world, std::string_view name);

 private:
  std::map<std::string, MaterialPtr, std::less<>> byName_;
};

namespace detail {

// Scene files name materials: `material: Rock`, `materials: [Rock, Glass]`; null for none.
template <>
struct Codec<MaterialPtr> {
  static std::string TypeName() { return "material"; }
  static void Load(MaterialPtr& m, Node n, LoadContext& ctx);
  static void Remap(MaterialPtr&, const RemapTable&) {}
  static std::string Dump(const MaterialPtr& m);
};

}  // namespace detail

}  // namespace gw
