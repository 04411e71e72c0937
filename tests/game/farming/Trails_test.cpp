// The two track builders: the timed trail of the wheels and the plough's on/off furrow marks.

#include <gtest/gtest.h>

#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileGrid.h"
#include "game/GameTypes.h"
#include "game/farming/CropPatch.h"
#include "game/farming/TrailEmitter.h"
#include "game/farming/TrialOriginal.h"

namespace gw::test {
namespace {

// Moves a wheel frame by frame and checks the ribbons left behind it, then lays crop fields and
// checks their patches. Track owns the run and the wheel that the trail tests steer; a test sets
// the wheel's place and then runs a frame, since the trails take their samples while frames run.
// The field tests use the same world but set a field up while it is staged, because adopting it is
// what lays the patches. TiledField adds a template with a separate soil, to show when a field
// draws its soil through one shared grid.
struct Track {
  gw::Run run;
  World& world = run.GetWorld();
  GameObject& wheel = world.CreateGameObject("Wheel");

  // The types are registered in the constructor, so they are known before a test, or a member of a
  // derived struct, adds a component to the wheel.
  Track() { RegisterAllTypes(); }
  Transform& At() { return wheel.GetTransform(); }
};

TEST(TrialOriginal, StandingStillKeepsTwoSamplesAtOnePlaceAndAStraightHalfMetreAddsNone) {
  Track t;
  auto& trail = t.wheel.AddComponent<TrialOriginal>();
  // Half a second at a standstill: a trail that sampled by time would have grown past two points.
  t.run.Frames(30);
  EXPECT_EQ(trail.PointCount(), 2);
  EXPECT_EQ(trail.PointAt(0).position, trail.PointAt(1).position);
  ASSERT_NE(trail.TrailObject(), nullptr);
  EXPECT_EQ(trail.TrailObject()->GetTransform().Position(), vec3::Zero);
  for (int i = 1; i <= 5; ++i) {
    // Five moves of 0.1 m along z. The count stays at 2 while point 0, the newest, follows the
    // wheel to 0.5.
    t.At().SetPosition({0, 0, 0.1f * i});
    t.run.Frame();
  }
  EXPECT_EQ(trail.PointCount(), 2) << "0.5 m straight: the newest sample rides along";
  EXPECT_NEAR(trail.PointAt(0).position.z, 0.5f, 1e-5f);
  // The turn is 3 degrees, above the 2-degree limit, and the wheel has already moved far enough,
  // so both conditions for a new sample hold.
  t.At().SetRotation(glm::angleAxis(glm::radians(3.0f), Vec3{0, 1, 0}));
  t.run.Frame();
  EXPECT_EQ(trail.PointCount(), 3) << "a turn past 2 degrees after moving past 0.1 m";
}

TEST(TrialOriginal, RampsWithoutColoursOrWidthsAndWithSeveral) {
  Track t;
  auto& trail = t.wheel.AddComponent<TrialOriginal>();
  // Without colours the ramp fades every channel, not just alpha: halfway along, all four are 0.5.
  EXPECT_EQ(trail.ColorAt(0.5f), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(trail.WidthAt(0.5f), 1);
  // A single colour fades to clear over the length: red at 0.5 gives half red and half alpha.
  trail.colors = {{1, 0, 0, 1}};
  EXPECT_EQ(trail.ColorAt(0.5f), (Color{0.5f, 0, 0, 0.5f}));
  trail.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  // Three colours make two spans. 0.75 of the way is 1.5 spans, so the result lies halfway between
  // the second and third colours: (0, 0.5, 0.5, 1).
  EXPECT_EQ(trail.ColorAt(0.75f), (Color{0, 0.5f, 0.5f, 1}));
  // The far end has no following colour to blend with, so it must give the last one exactly.
  EXPECT_EQ(trail.ColorAt(1), (Color{0, 0, 1, 1}));
  trail.widths = {2, 4};
  // Widths blend in the same way: a quarter of the way from 2 to 4 is 2.5.
  EXPECT_FLOAT_EQ(trail.WidthAt(0.25f), 2.5f);
}

TEST(TrialOriginal, SwitchedOffItDoesNotResumeAndFadesAway) {
  Track t;
  auto& trail = t.wheel.AddComponent<TrialOriginal>();
  trail.material = std::make_shared<Material>("Track");
  // Full alpha in the tint sets how long the fade takes, so the wait at the end of the test
  // depends on it.
  trail.material->SetColor("_TintColor", {1, 1, 1, 1});
  t.run.Frame();
  for (int i = 1; i <= 20; ++i) {
    t.At().SetPosition({0, 0, 0.2f * i});
    t.run.Frame();
  }
  trail.emit = false;
  t.run.Frame();
  // Turning emit back on is undone by the next frame: the switch-off is final for this trail.
  trail.emit = true;
  const int before = trail.PointCount();
  // The wheel jumps from z = 4 to z = 10, far enough to earn a sample if the trail were still
  // recording.
  t.At().SetPosition({0, 0, 10});
  t.run.Frame();
  EXPECT_FALSE(trail.emit);
  EXPECT_LE(trail.PointCount(), before) << "no sample after the switch-off";
  t.run.Frames(120);  // lifeTime 1 at full alpha: gone within a second or so
  // The component is expected to be gone by now, so the checks go through the world and the wheel
  // and no longer use the trail reference.
  EXPECT_EQ(t.world.Find("TrialOriginal"), nullptr);
  EXPECT_EQ(t.wheel.GetComponent<TrialOriginal>(), nullptr);
}

TEST(TrialOriginal, ALongDriveKeepsOnlyTheLastLifetimesSamples) {
  Track t;
  auto& trail = t.wheel.AddComponent<TrialOriginal>();
  trail.lifeTime = 2;
  size_t peak = 0;
  for (int i = 0; i < 60 * 120; ++i) {  // two minutes, turning all the while
    // A step of 0.01 radians on a 20 m circle is about 0.2 m and 0.57 degrees a frame, so the
    // 2-degree limit is passed every fourth frame or so.
    const float a = 0.01f * i;
    t.At().SetPositionAndRotation({20 * std::sin(a), 0, 20 * std::cos(a)},
                                  glm::angleAxis(a, Vec3{0, 1, 0}));
    t.run.Frame();
    // Ten seconds is five lifetimes, so samples have been expiring for a while when the capacity
    // is noted.
    if (i == 60 * 10) peak = trail.Capacity();
  }
  // Two seconds hold 120 frames, so even one sample a frame would stay below 200; an unpruned list
  // would hold far more after two minutes.
  EXPECT_LT(trail.PointCount(), 200);
  EXPECT_EQ(trail.Capacity(), peak) << "the list stopped growing once samples began to expire";
  // Each sample gives the ribbon two vertices, one for either edge.
  EXPECT_EQ(trail.RibbonMesh()->VertexCount(), 2 * trail.PointCount());
}

// The emitter is added after the Track base is complete, so the types are registered and the wheel
// exists by then.
struct Plough : Track {
  TrailEmitter& marks = wheel.AddComponent<TrailEmitter>();
};

TEST(TrailEmitter, NewTrailTwiceLeavesTheFirstFinishedAndFadingAndTheSecondOpen) {
  Plough p;
  p.marks.NewTrail();
  p.run.Frames(5);
  // Starting a trail while one is open closes the open one; no EndTrail call is needed in between.
  p.marks.NewTrail();
  ASSERT_EQ(p.marks.Segments().size(), 2u);
  EXPECT_TRUE(p.marks.Segments()[0]->Finished());
  EXPECT_FALSE(p.marks.Segments()[1]->Finished());
  EXPECT_TRUE(p.marks.Active());
  // 80 frames are about 1.33 s, past the one-second decay. The second segment is still open, so it
  // stays in the list.
  p.run.Frames(80);  // decay 1 s: the first has faded and gone
  ASSERT_EQ(p.marks.Segments().size(), 1u);
  p.marks.EndTrail();
  EXPECT_FALSE(p.marks.Active());
  // Once ended, the second segment fades in the same time, and its scene object goes with it.
  p.run.Frames(80);
  EXPECT_TRUE(p.marks.Segments().empty());
  EXPECT_EQ(p.world.Find("Trail"), nullptr);
}

TEST(TrailEmitter, RoughnessTwoLaysEveryThirdFrameAndASoftEndIsAlwaysClear) {
  Plough p;
  p.marks.roughness = 2;
  p.marks.softSourceEnd = true;
  p.marks.NewTrail();
  std::vector<int> laidOn;
  for (int frame = 1; frame <= 9; ++frame) {
    // The count is read before the frame, so a rise afterwards means that this very frame laid a
    // cross-section.
    const int before = p.marks.Segments()[0]->laid;
    p.At().SetPosition({0, 0, 0.3f * frame});
    p.run.Frame();
    if (p.marks.Segments()[0]->laid > before) laidOn.push_back(frame);
    const auto& cols = p.marks.Segments()[0]->cols;
    ASSERT_GE(cols.size(), 2u);
    // The newest colour is checked in every frame, including those that lay nothing, so the clear
    // end must hold between layings too.
    EXPECT_FLOAT_EQ(cols.back().a, 0) << "frame " << frame;
  }
  // Two frames are skipped after each laying: 1, then 1 + 3 = 4, then 4 + 3 = 7. The next would be
  // frame 10, after the loop ends.
  EXPECT_EQ(laidOn, (std::vector<int>{1, 4, 7}));
}

TEST(TrailEmitter, AnOpenSegmentDropsWhatHasFadedSoALongFurrowStaysBounded) {
  Plough p;
  p.marks.NewTrail();
  size_t most = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    p.At().SetPosition({0, 0, 0.1f * i});
    p.run.Frame();
    // The peak is tracked throughout, since the size at the end alone would hide a list that grew
    // and was trimmed late.
    most = std::max(most, p.marks.Segments()[0]->verts.size());
  }
  const auto& seg = *p.marks.Segments()[0];
  // The laid counter covers everything ever laid, one for each of the 3600 frames, although most
  // of the vertices have been dropped.
  EXPECT_EQ(seg.laid, 60 * 60);
  // Two vertices for each cross-section: 60 of them for one second, plus 40 to spare, give the
  // limit of 200.
  EXPECT_LT(most, 2u * (60 + 40)) << "about a second of cross-sections, not a minute";
  // A strip of n vertices has n - 2 triangles of three indices each, so 120 vertices need 354.
  // Trimming must keep both lists in step.
  EXPECT_EQ(seg.tris.size(), 3 * (seg.verts.size() - 2));
  EXPECT_EQ(seg.mesh->VertexCount(), static_cast<int>(seg.verts.size()));
}

TEST(CropField, LaysRowsByColumnsOfTouchingPatchesInTheirStartingState) {
  Track t;
  GameObject& original = t.world.CreateGameObject("Patch");
  // The template is inactive so that it does not count as a patch itself; its copies are switched
  // on.
  original.SetActive(false);
  original.AddComponent<MeshRenderer>();
  original.AddComponent<CropPatch>();
  GameObject& plants = t.world.CreateGameObject("Plants", &original.GetTransform());
  plants.AddComponent<MeshRenderer>();
  // The field is created staged so that its template, size, state and tag are set before Adopt
  // lays the patches.
  GameObject& fieldObject = t.world.CreateStaged("Field");
  CropField& field = fieldObject.AddComponent<CropField>();
  field.patch = &original;
  field.rows = 3;
  field.columns = 4;
  field.state = CropState::Ripe;
  field.tag = "Crop";
  t.world.Adopt(fieldObject);
  EXPECT_EQ(field.Laid(), 12);
  Transform& f = fieldObject.GetTransform();
  ASSERT_EQ(f.ChildCount(), 12);
  // Children run along a row first: child 1 is the next column, 1.2 m on in x, and child 4 starts
  // the second row, 1.2 m on in z.
  EXPECT_NEAR(f.GetChild(1)->LocalPosition().x - f.GetChild(0)->LocalPosition().x, 1.2f, 1e-5f);
  EXPECT_NEAR(f.GetChild(4)->LocalPosition().z - f.GetChild(0)->LocalPosition().z, 1.2f, 1e-5f);
  GameObject& patch = f.GetChild(5)->GetGameObject();
  EXPECT_TRUE(patch.ActiveSelf());
  EXPECT_EQ(patch.Tag(), "Crop");
  CropPatch& crop = *patch.GetComponent<CropPatch>();
  EXPECT_EQ(crop.state, CropState::Ripe);
  GameObject& standing = patch.GetTransform().GetChild(0)->GetGameObject();
  EXPECT_TRUE(standing.ActiveSelf());
  EXPECT_EQ(standing.GetComponent<MeshRenderer>()->SharedMaterial()->Name(), "Crop Ripe");
  // The patch is already ripe, a later state than watered, so the call is refused and reports
  // false.
  EXPECT_FALSE(crop.Advance(CropState::Watered)) << "a patch never goes back";
  EXPECT_TRUE(crop.Advance(CropState::Cut));
  // Cutting hides the plants and changes the material of the ground, whose renderer sits on the
  // patch root in this template.
  EXPECT_FALSE(standing.ActiveSelf());
  EXPECT_EQ(patch.GetComponent<MeshRenderer>()->SharedMaterial()->Name(), "Patch Cut");
}

// A patch as the template has it: a trigger root, its soil a flat 1.2 m box on the first
// child, the plants on the second. `soilScale` and `soilTurn` (degrees about y) shape the
// soil; the field is laid 2 x 3 at 1.2 m, ripe.
struct TiledField {
  Track t;
  GameObject& original = t.world.CreateGameObject("Patch");
  GameObject& fieldObject = t.world.CreateStaged("Field");
  CropField* field = nullptr;

  // The template must be complete, children included, before Adopt copies it. The default soil is
  // exactly as wide as the 1.2 m spacing.
  explicit TiledField(Vec3 soilScale = {1.2f, 0.04f, 1.2f}, float soilTurn = 0) {
    original.SetActive(false);
    original.AddComponent<CropPatch>();
    GameObject& soil = t.world.CreateGameObject("Soil", &original.GetTransform());
    // Raising the 0.04 m thick box by half its height puts its bottom at 0 and its top at 0.04,
    // the height expected of the grid.
    soil.GetTransform().SetLocalPosition({0, 0.02f, 0});
    soil.GetTransform().SetLocalScale(soilScale);
    soil.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(soilTurn), Vec3{0, 1, 0}));
    soil.AddComponent<MeshRenderer>();
    GameObject& plants = t.world.CreateGameObject("Plants", &original.GetTransform());
    plants.AddComponent<MeshRenderer>();
    field = &fieldObject.AddComponent<CropField>();
    field->patch = &original;
    field->rows = 2;
    field->columns = 3;
    field->state = CropState::Ripe;
    t.world.Adopt(fieldObject);
  }
  // Patches are stored row by row with three columns, so row 1, column 2 is child 5. The 3 must
  // match field->columns.
  GameObject& Patch(int row, int column) {
    return fieldObject.GetTransform().GetChild(row * 3 + column)->GetGameObject();
  }
  MeshRenderer& Soil(int row, int column) {
    return *Patch(row, column)
                .GetTransform()
                .GetChild(0)
                ->GetGameObject()
                .GetComponent<MeshRenderer>();
  }
  // Gives "none" both when the field has no grid and when the tile is empty, so a check can
  // compare names without handling null.
  std::string TileName(int row, int column) {
    const TileGrid* grid = fieldObject.GetComponent<TileGrid>();
    const MaterialPtr& tile = grid ? grid->Tile(row, column) : nullptr;
    return tile ? tile->Name() : "none";
  }
};

TEST(CropField, ASoilThatFillsItsTileIsDrawnOnTheFieldsGridAndEachChangeShowsThere) {
  TiledField f;
  const TileGrid* grid = f.fieldObject.GetComponent<TileGrid>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->Rows(), 2);
  EXPECT_EQ(grid->Columns(), 3);
  EXPECT_FLOAT_EQ(grid->Spacing(), 1.2f);
  EXPECT_NEAR(grid->Height(), 0.04f, 1e-6f) << "the soil's top face";
  // Both sides are checked for every tile: the grid holds the material and the patch's own
  // renderer is off, so the soil is not drawn twice.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(f.TileName(r, c), "Patch Sown") << r << "," << c;
      EXPECT_FALSE(f.Soil(r, c).Enabled()) << "the grid draws it";
      EXPECT_EQ(f.Soil(r, c).SharedMaterial()->Name(), "Patch Sown") << "its material kept";
    }
  // The patch at row 1, column 2 (the north-east corner, laid last) is the tile at (1, 2).
  const uint64_t before = grid->Version();
  ASSERT_TRUE(f.Patch(1, 2).GetComponent<CropPatch>()->Advance(CropState::Cut));
  EXPECT_EQ(f.TileName(1, 2), "Patch Cut");
  // The neighbouring tile is checked as well, so a change that spilled over or mixed up rows and
  // columns would be noticed.
  EXPECT_EQ(f.TileName(1, 1), "Patch Sown");
  EXPECT_EQ(f.Soil(1, 2).SharedMaterial()->Name(), "Patch Cut");
  EXPECT_NE(grid->Version(), before) << "the window uploads the change";
  // A hidden patch leaves its tile empty, and shows it again as it comes back.
  f.Patch(0, 0).SetActive(false);
  EXPECT_EQ(f.TileName(0, 0), "none");
  f.Patch(0, 0).SetActive(true);
  EXPECT_EQ(f.TileName(0, 0), "Patch Sown");
}

TEST(CropField, ASoilThatDoesNotFillItsTileKeepsItsOwnRenderer) {
  struct Case {
    const char* what;
    Vec3 scale;
    float turn;
  };
  // Each case breaks one condition: 1.0 m is less than the 1.2 m tile, 2.4 m is more, and the
  // 30-degree turn has the right size but the wrong direction.
  for (const Case& c : {Case{"smaller than its tile", {1.0f, 0.04f, 1.0f}, 0},
                        Case{"longer than its tile", {1.2f, 0.04f, 2.4f}, 0},
                        Case{"turned", {1.2f, 0.04f, 1.2f}, 30}}) {
    // A new field and world for each case, so nothing from one shape carries over to the next.
    TiledField f(c.scale, c.turn);
    EXPECT_EQ(f.fieldObject.GetComponent<TileGrid>(), nullptr) << c.what;
    EXPECT_TRUE(f.Soil(1, 1).Enabled()) << c.what;
    EXPECT_EQ(f.Soil(1, 1).SharedMaterial()->Name(), "Patch Sown") << c.what;
  }
}

}  // namespace
}  // namespace gw::test
