// The scene file loader on arbitrary input: it must build the file or report why not, never
// crash, hang or run out of memory, and a refused file must leave nothing behind.
//
// The input is up to three files split by lines "%%": the scene, then templates "A" and "B"
// (which the scene may instance with `template: A` or refer to as "@B"). The scene's text is
// also read as a scene catalog.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzSupport.h"

using namespace gw;

namespace {

enum class Mood { Calm, Busy };

struct Leg {
  int index = 0;
  std::string title;
  Vec3 start{};
};

// One field of every kind a scene file can set, and operations a binding can call.
class Probe : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  Mood mood = Mood::Calm;
  Vec2 size{};
  Vec3 offset{};
  Quat turn = QuatIdentity;
  Color tint;
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<Probe> peer;
  std::vector<Ref<GameObject>> markers;
  std::vector<Leg> legs;
  EventList onDone;
  void Hit() {}
  void Say(std::string) {}
  void Count(int) {}
  void Pick(GameObject*) {}
};

void RegisterProbe() {
  static const bool registered = [] {
    Registry& r = Registry::Global();
    r.Enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}});
    r.Record<Leg>("Leg")
        .Field("index", &Leg::index)
        .Field("title", &Leg::title)
        .Field("start", &Leg::start);
    r.Class<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("on", &Probe::on)
        .Field("label", &Probe::label)
        .Field("mood", &Probe::mood)
        .Field("size", &Probe::size)
        .Field("offset", &Probe::offset)
        .Field("turn", &Probe::turn)
        .Field("tint", &Probe::tint)
        .Field("target", &Probe::target)
        .Field("anchor", &Probe::anchor)
        .Field("peer", &Probe::peer)
        .Field("markers", &Probe::markers)
        .Field("legs", &Probe::legs)
        .Field("onDone", &Probe::onDone)
        .Method("Hit", &Probe::Hit)
        .Method("Say", &Probe::Say)
        .Method("Count", &Probe::Count)
        .Method("Pick", &Probe::Pick);
    return true;
  }();
  (void)registered;
}

const std::filesystem::path& Dir() {
  static const std::filesystem::path dir = [] {
    auto d =
        std::filesystem::temp_directory_path() / ("gw-scene-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "scenes");
    return d;
  }();
  return dir;
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Messages name their file and carry no raw control bytes.
void CheckErrors(const std::vector<SceneError>& errors) {
  for (const SceneError& e : errors) {
    fuzz::Check(!e.file.empty() && !e.message.empty());
    for (char c : e.ToString()) fuzz::Check(static_cast<unsigned char>(c) >= 0x20);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegisterProbe();
  Run run;
  fuzz::WithoutFiles(run);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (auto& part : parts) {
    size_t split = input.find("\n%%\n");
    part = input.substr(0, split);
    input = split == std::string_view::npos ? std::string_view() : input.substr(split + 4);
  }
  const std::filesystem::path scenes = Dir() / "scenes";
  WriteFile(scenes / "A.yaml", parts[1]);
  WriteFile(scenes / "B.yaml", parts[2]);
  WriteFile(scenes / "catalog.yaml", parts[0]);

  Catalog catalog;
  std::vector<SceneError> catalogErrors;
  fuzz::Check(catalog.Load(scenes / "catalog.yaml", catalogErrors) == catalogErrors.empty());
  CheckErrors(catalogErrors);

  SceneFiles files(Dir());
  files.AddTemplate("A", "A.yaml");
  files.AddTemplate("B", "B.yaml");
  SceneDocument scene;
  scene.path = (scenes / "scene.yaml").string();
  scene.doc.SetFile(scene.path);
  SceneError parseError;
  if (!scene.doc.Parse(parts[0], parseError.message, parseError.mark)) {
    parseError.file = scene.path;
    CheckErrors({parseError});
    return 0;
  }
  World& world = run.GetWorld();
  const size_t rootsBefore = world.Roots().size();
  TemplateAssets assets;
  // Every level, as a check does, then level 1 alone, as a play of it does (the others'
  // objects skipped and refs into them left empty).
  for (int level : {kAllLevels, 1}) {
    BuiltScene built = BuildScene(world, files, assets, scene, 20, false, level);
    CheckErrors(built.errors);
    fuzz::Check(assets.building.empty());
    if (!built.Ok()) fuzz::Check(built.roots.empty() && world.Roots().size() == rootsBefore);
    for (GameObject* root : built.roots) world.DestroyImmediate(*root);
  }
  std::vector<SceneError> errors;
  if (GameObject* t = BuildTemplate(world, files, assets, "A", errors)) world.DestroyImmediate(*t);
  CheckErrors(errors);
  fuzz::Check(assets.building.empty());
  return 0;
}
