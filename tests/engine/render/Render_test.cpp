// Looks as data: shared materials and instances, procedural meshes, cameras and the sky.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/LiveList.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneFile.h"

namespace gw {
namespace {

// Exercises the data behind rendering without drawing anything. Each test makes its own run, so
// shared materials, live lists and the sky start fresh, then changes objects through the world and
// compares what the run reports. Much of it concerns ownership and lifetime: who shares a
// material, when a mesh frees its back-end resource, and which renderers and cameras count as live
// after being disabled, hidden, staged, adopted or destroyed.
TEST(Material, SharedByNameUntilARendererTakesItsOwnCopy) {
  gw::Run run;
  MaterialPtr rock = Materials::Shared(run.GetWorld(), "Rock");
  rock->SetColor("_TintColor", {1, 0, 0, 0.5f});
  auto& a = run.GetWorld().CreateGameObject("A").AddComponent<MeshRenderer>();
  auto& b = run.GetWorld().CreateGameObject("B").AddComponent<MeshRenderer>();
  a.materials = {Materials::Shared(run.GetWorld(), "Rock")};
  b.materials = {Materials::Shared(run.GetWorld(), "Rock")};
  EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());

  // The first call swaps the shared material of this renderer for a private copy, so the edit
  // below reaches neither Rock nor the other renderer.
  Material& own = a.GetMaterial();
  own.SetColor("_TintColor", {0, 1, 0, 1});
  EXPECT_EQ(&a.GetMaterial(), &own) << "the copy is made once";
  EXPECT_EQ(own.Name(), "Rock (Instance)");
  EXPECT_EQ(rock->GetColor("_TintColor"), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(b.SharedMaterial(), rock);

  // Reading a property that was not set gives a default value instead of failing.
  EXPECT_EQ(rock->GetColor("_Missing"), Color{});
  EXPECT_EQ(rock->GetFloat("_Rotation"), 0);
}

TEST(Mesh, ListsMustFitTheVertices) {
  gw::Run run;
  Mesh& m = run.GetWorld().CreateGameObject("Trail").AddComponent<MeshFilter>().GetMesh();
  // Four vertices fix the limits for the lists below: indices run from 0 to 3, colours must number
  // exactly four, and triangle indices come in threes. So index 4 and a list of two indices are
  // both refused.
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
  EXPECT_TRUE(m.SetTriangles({0, 1, 2, 3, 2, 1}));
  EXPECT_TRUE(m.SetColors(std::vector<Color>(4)));
  EXPECT_FALSE(m.SetColors(std::vector<Color>(3)));
  EXPECT_FALSE(m.SetTriangles({0, 1, 4}));
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_EQ(m.Triangles().size(), 6u) << "a refused list leaves the old one";

  uint64_t before = m.Version();
  // Only indices 0 and 1 remain valid, so the old triangles, which use 2 and 3, must go, and four
  // colours no longer match two vertices.
  m.SetVertices({{0, 0, 0}, {0, 1, 0}});
  EXPECT_GT(m.Version(), before);
  EXPECT_TRUE(m.Triangles().empty()) << "triangles past the new vertices are dropped";
  EXPECT_TRUE(m.Colors().empty());
}

// A back end's per-mesh resource that counts how many are alive.
struct CountedResource final : MeshResource {
  // Keeps a reference to the caller's counter, so the counter must outlive the resource; the
  // destructor writes to it.
  explicit CountedResource(int& alive) : alive(alive) { ++alive; }
  ~CountedResource() override { --alive; }
  int& alive;
};

TEST(Mesh, BackEndResourcesGoWithTheirMeshAndIdsNeverRepeat) {
  // Declared ahead of the meshes and the run, so it is still there when their resources are freed.
  int alive = 0;
  std::set<uint64_t> ids;
  // Meshes made and dropped one after another: the allocator hands out the same address
  // again, yet each new mesh (at version 0, like the last) must read as new geometry.
  for (int i = 0; i < 50; ++i) {
    auto mesh = std::make_shared<Mesh>("Trail");
    EXPECT_EQ(mesh->Version(), 0u);
    EXPECT_EQ(mesh->Resource(), nullptr) << "a new mesh has no buffers yet";
    EXPECT_TRUE(ids.insert(mesh->Id()).second) << "id " << mesh->Id() << " came back";
    mesh->SetResource(std::make_unique<CountedResource>(alive));
    // Stays at one on every pass, since the mesh of the pass before has already taken its resource
    // with it.
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0) << "every mesh freed its resource";

  gw::Run run;
  GameObject& trail = run.GetWorld().CreateGameObject("Trail");
  Mesh& own = trail.AddComponent<MeshFilter>().GetMesh();
  own.SetResource(std::make_unique<CountedResource>(alive));
  own.SetResource(std::make_unique<CountedResource>(alive));
  EXPECT_EQ(alive, 1) << "a replaced resource is freed";
  // The copy gets its own id and no resource, so one resource is never owned by two meshes.
  Mesh copy = own;
  EXPECT_NE(copy.Id(), own.Id());
  EXPECT_EQ(copy.Resource(), nullptr) << "a copy uploads its own buffers";
  run.GetWorld().DestroyImmediate(trail);
  EXPECT_EQ(alive, 0) << "destroying the object frees its mesh's resource";
}

TEST(RenderList, HoldsExactlyTheLiveRenderers) {
  gw::Run run;
  World& w = run.GetWorld();
  // A reference to the live list, not a copy, so the later checks see each change.
  const auto& list = run.Get<RenderList>().All();
  // Both sides are sorted by address, because only membership is checked here and not the order of
  // the list.
  auto holds = [&](std::vector<const MeshRenderer*> expected) {
    std::vector<const MeshRenderer*> got(list.begin(), list.end());
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    return got == expected;
  };
  GameObject& parent = w.CreateGameObject("Parent");
  MeshRenderer& a = parent.AddComponent<MeshRenderer>();
  // Placed under Parent, so that hiding or destroying the parent must take this renderer out as
  // well.
  MeshRenderer& b = w.CreateGameObject("B", &parent.GetTransform()).AddComponent<MeshRenderer>();
  MeshRenderer& c = w.CreateGameObject("C").AddComponent<MeshRenderer>();
  EXPECT_TRUE(holds({&a, &b, &c}));
  a.SetEnabled(false);
  EXPECT_TRUE(holds({&b, &c})) << "disabled";
  // The first renderer is already out through its own switch; this removes the second through its
  // parent.
  parent.SetActive(false);
  EXPECT_TRUE(holds({&c})) << "its object hidden";
  parent.SetActive(true);
  a.SetEnabled(true);
  EXPECT_TRUE(holds({&a, &b, &c}));
  w.DestroyImmediate(c.GetGameObject());
  EXPECT_TRUE(holds({&a, &b})) << "destroyed";
  GameObject& staged = w.CreateStaged("Staged");
  MeshRenderer& s = staged.AddComponent<MeshRenderer>();
  EXPECT_TRUE(holds({&a, &b})) << "not live until adopted";
  w.Adopt(staged);
  EXPECT_TRUE(holds({&a, &b, &s}));
  w.DestroyImmediate(parent);
  EXPECT_TRUE(holds({&s}));
}

TEST(Camera, MainIsTheFirstLiveCameraTaggedMainCamera) {
  gw::Run run;
  World& w = run.GetWorld();
  // The two cameras made before the right one each fail one condition: this one is live but
  // untagged, the next is tagged but disabled.
  w.CreateGameObject("Side").AddComponent<Camera>();
  GameObject& off = w.CreateGameObject("Off");
  off.SetTag("MainCamera");
  off.AddComponent<Camera>().SetEnabled(false);
  GameObject& main = w.CreateGameObject("Main");
  main.SetTag("MainCamera");
  Camera& cam = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(run.GetWorld()), &cam);
}

// The live list is kept in whatever order things are switched on and off; InTreeOrder and
// Camera::Main must still give the scene's order, as a walk of the tree does.
TEST(Camera, LiveListGivesSceneOrderWhateverTheOrderOfSwitching) {
  gw::Run run;
  World& w = run.GetWorld();
  GameObject& first = w.CreateGameObject("First");
  GameObject& rig = w.CreateGameObject("Rig");
  GameObject& inner = w.CreateGameObject("Inner", &rig.GetTransform());
  GameObject& deep = w.CreateGameObject("Deep", &inner.GetTransform());
  GameObject& late = w.CreateGameObject("Late", &rig.GetTransform());
  std::vector<Camera*> cams;
  // Cameras are added out of tree order on purpose. By index, cams holds Late, Deep, Rig, First
  // and Inner, followed by a second camera on Inner.
  for (GameObject* o : {&late, &deep, &rig, &first, &inner}) {
    o->SetTag("MainCamera");
    cams.push_back(&o->AddComponent<Camera>());
  }
  cams.push_back(&inner.AddComponent<Camera>());  // a second one on the same object
  // The reference answer: it walks the scene's objects afresh and drops cameras that are not live,
  // without using the live list.
  auto sceneOrder = [&] {
    std::vector<Camera*> live;
    for (Camera* c : w.FindObjectsOfType<Camera>())
      if (c->IsActiveAndEnabled()) live.push_back(c);
    return live;
  };
  const LiveList<Camera>& list = run.Get<LiveList<Camera>>();
  EXPECT_EQ(list.InTreeOrder(), sceneOrder());
  EXPECT_EQ(Camera::Main(run.GetWorld()), cams[3]) << "the first root's";
  first.SetActive(false);
  EXPECT_EQ(Camera::Main(run.GetWorld()), cams[2]) << "a parent before its children";
  // Only the camera is switched off, so Rig's children stay live. With Late moved to the front of
  // them, its camera, cams[0], becomes the main one.
  rig.GetComponent<Camera>()->SetEnabled(false);
  late.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(list.InTreeOrder(), sceneOrder()) << "siblings reordered";
  EXPECT_EQ(Camera::Main(run.GetWorld()), cams[0]);
  first.SetActive(true);
  rig.GetComponent<Camera>()->SetEnabled(true);
  // Six cameras less this one leave five. From here on cams[1] points to a destroyed camera and
  // must not be read.
  w.DestroyImmediate(deep);
  EXPECT_EQ(list.InTreeOrder(), sceneOrder());
  EXPECT_EQ(list.All().size(), 5u);
  first.SetTag("Untagged");
  EXPECT_EQ(Camera::Main(run.GetWorld()), cams[2]) << "only cameras tagged MainCamera";
}

TEST(RenderSettings, ASceneSkyboxBecomesTheRunsSky) {
  gw::Run run;
  EXPECT_EQ(run.Get<RenderSettings>().skybox->Shader(), "Skybox");
  run.GetWorld().CreateGameObject("Sky").AddComponent<Skybox>();  // no material: the sky stays
  EXPECT_EQ(run.Get<RenderSettings>().skybox->Name(), "Default-Skybox");
  GameObject& second = run.GetWorld().CreateGameObject("Sky2");
  // Hidden while the skybox is added, so the material is already set when the component goes live
  // and the sky is taken from it.
  second.SetActive(false);
  second.AddComponent<Skybox>().material = Materials::Shared(run.GetWorld(), "Dusk");
  second.SetActive(true);
  EXPECT_EQ(run.Get<RenderSettings>().skybox, Materials::Shared(run.GetWorld(), "Dusk"));
}

TEST(RenderTypes, SceneFilesNameSharedMaterials) {
  gw::Run run;
  SceneDocument file{"looks.yaml", {}};
  std::string error;
  Mark mark;
  ASSERT_TRUE(file.doc.Parse(R"(objects:
  - name: Rock
    components:
      - {type: MeshRenderer, primitive: Sphere, materials: [Stone, Moss]}
  - name: Sky
    components: [{type: Skybox, material: Dusk}]
  - name: Eye
    tag: MainCamera
    components: [{type: Camera, fieldOfView: 40, clearFlags: SolidColor}]
)",
                             error, mark))
      << error;
  SceneFiles files;
  TemplateAssets assets;
  BuiltScene built = BuildScene(run.GetWorld(), files, assets, file);
  ASSERT_TRUE(built.Ok()) << built.errors.front().ToString();
  // Adoption makes the built objects live, which the sky and the main camera checked below depend
  // on.
  run.GetWorld().AdoptAll(built.roots);

  auto* rock = run.GetWorld().FindPath("Rock")->GetComponent<MeshRenderer>();
  EXPECT_EQ(rock->primitive, PrimitiveMesh::Sphere);
  ASSERT_EQ(rock->materials.size(), 2u);
  EXPECT_EQ(rock->materials[0], Materials::Shared(run.GetWorld(), "Stone"));
  // Dumping the field writes the materials back by name, in the form the scene file used.
  EXPECT_EQ(rock->Class().FindField("materials")->Dump(static_cast<Component*>(rock)),
            "[\"Stone\", \"Moss\"]");
  EXPECT_EQ(run.Get<RenderSettings>().skybox->Name(), "Dusk");
  EXPECT_EQ(Camera::Main(run.GetWorld())->clearFlags, CameraClearFlags::SolidColor);
}

}  // namespace
}  // namespace gw
