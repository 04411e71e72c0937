/*
 * Stores material properties by name and keeps the library through which users of one name share
 * one material. Loading a scene's material name goes through Shared, which asks the run's library,
 * so a change made through one pointer shows for every holder.
 */
#include "engine/render/Material.h"

#include "engine/core/Run.h"

namespace gw {

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{} : it->second;
}

// Looks up by view first, so a key string is built only for a new property.
void Material::SetColor(std::string_view property, Color c) {
  auto it = colors_.find(property);
  if (it == colors_.end())
    colors_.emplace(std::string(property), c);
  else
    it->second = c;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = floats_.find(property);
  if (it == floats_.end())
    floats_.emplace(std::string(property), value);
  else
    it->second = value;
}

// True also for a property set to white or 0, which the getters alone cannot tell from a missing
// one.
bool Material::HasProperty(std::string_view property) const {
  return colors_.contains(property) || floats_.contains(property);
}

MaterialPtr Materials::Get(std::string_view name) {
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  auto m = std::make_shared<Material>(std::string(name));
  // The key is the name at this moment; a later SetName on the material does not move the entry.
  byName_.emplace(std::string(name), m);
  return m;
}

MaterialPtr Materials::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

void Materials::Define(MaterialPtr material) {
  if (!material) return;
  // Copies the name out before the pointer is moved into the map. Those already holding an earlier
  // material of this name keep that one; only later lookups get the new one.
  std::string name = material->Name();
  byName_[std::move(name)] = std::move(material);
}

MaterialPtr Materials::Shared(World& world, std::string_view name) {
  if (Run* run = world.RunIfAny()) return run->Get<Materials>().Get(name);
  return std::make_shared<Material>(std::string(name));
}

namespace detail {

void Codec<MaterialPtr>::Load(MaterialPtr& m, Node n, LoadContext& ctx) {
  if (n.IsNull()) {
    m.reset();
  } else if (n.IsScalar() && !n.Scalar().empty()) {
    // Without a target world there is no library to share from, so the material stands alone.
    World* world = ctx.TargetWorld();
    m = world ? Materials::Shared(*world, n.Scalar())
              : std::make_shared<Material>(std::string(n.Scalar()));
  } else {
    ctx.Error(n, "expected a material name, found " + DescribeNode(n));
  }
}

std::string Codec<MaterialPtr>::Dump(const MaterialPtr& m) { return m ? Quote(m->Name()) : "null"; }

}  // namespace detail

}  // namespace gw
