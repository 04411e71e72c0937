// The harvester's cutter head, its grain pipe into the trolley and the trolley's hitch.

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactFeed.h"
#include "engine/render/Renderer.h"
#include "game/farming/CropCutter.h"
#include "game/farming/CropPatch.h"
#include "game/tasks/TaskLevel.h"

namespace gw::test {
namespace {

// Plays the harvest through fed contacts and button calls, with game time moved on in measured
// steps. HarvestLevel builds the cutter head, its mount, the reel and the bar on top of TaskLevel;
// PourLevel adds the grain pipe and a trolley and shares the same cutter, whose pipe state decides
// whether grain flows. Contacts come first, then the button that acts on them, then enough time
// for the clip or delay. Results are read from the counters, the scales of the bars, the clips and
// the level controller.
AnimationClip Clip(std::string_view name, WrapMode wrap = WrapMode::Default) {
  AnimationClip clip;
  clip.name = std::string(name);
  clip.length = 1;
  clip.wrapMode = wrap;
  return clip;
}

// The default member initialisers run after the TaskLevel base and in declaration order, so each
// object must be declared above the component added to it. The constructor body then adds the
// colliders and does the wiring.
struct HarvestLevel : TaskLevel {
  GameObject& head = Make("Head", "HCutter", {80, 0, 0});
  CropCutter& cutter = head.AddComponent<CropCutter>();
  GameObject& mount = Make("Mount", "CutterAttacher", {-80, 0, 0});
  Animation& mountClips = mount.AddComponent<Animation>();
  GameObject& reel = Make("Reel", "", {});
  Animation& reelClips = reel.AddComponent<Animation>();
  GameObject& bar = Make("Bar", "", {});
  int crops = 0;

  HarvestLevel()
      : TaskLevel(6, [](std::vector<LevelInfoTasks>& r) {
          // Entry 6 matches the level number given to the base. With a minimum of 5, it is the
          // sixth crop that completes the task.
          r[6].doesCultivates = true;
          r[6].MinCropsToCultivate = 5;
        }) {
    Trigger(head);
    // The dismount test reads this body to see the head fall and then freeze.
    head.AddComponent<Rigidbody>();
    Trigger(mount);
    for (const char* clip : {"CutterUpAnim", "CutterDownAnim"}) mountClips.AddClip(Clip(clip));
    // The reel clip loops, so IsPlaying stays true after its one-second length and a late check
    // still sees it turning.
    reelClips.AddClip(Clip("CutterRotating", WrapMode::Loop));
    cutter.HCutter = &head;
    cutter.Attacher = &mount;
    cutter.cutter = &reel;
    cutter.statusBar = &bar;
    // Runs once the cutter's fields are set, so its first frame already finds the head, mount,
    // reel and bar.
    run.Frame();
  }
  // An empty tag is replaced by "Untagged", so scenery that no sensor looks for can be made with
  // an empty string.
  GameObject& Make(std::string name, std::string_view tag, Vec3 at) {
    GameObject& go = world.CreateGameObject(std::move(name));
    go.SetTag(std::string(tag.empty() ? "Untagged" : tag));
    go.GetTransform().SetPosition(at);
    return go;
  }
  Collider& Trigger(GameObject& go) {
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    return box;
  }
  // The contact has to be fed before the button is pressed. The button is a toggle: pressed again
  // on a mounted head, it drops it.
  void Mount() {
    ContactFeed::TriggerStay(*head.GetComponent<BoxCollider>(), *mount.GetComponent<BoxCollider>());
    cutter.CutterAttachBtnClick();
  }
  // Makes a ripe crop 5 units beyond the previous one: x = 300, then 305, then 310. The wheat is
  // its first child, which is where the test looks to see it hidden.
  GameObject& Crop() {
    const int n = crops++;
    GameObject& crop = Make("Crop" + std::to_string(n), "Crop", {300.0f + 5.0f * n, 0, 0});
    Trigger(crop);
    crop.AddComponent<MeshRenderer>();
    crop.AddComponent<CropPatch>().state = CropState::Ripe;
    world.CreateGameObject("Wheat", &crop.GetTransform());
    return crop;
  }
  // Feeds an enter contact to the head. The crop's collider is dereferenced without a check, so it
  // must still be there.
  void Cut(GameObject& crop) {
    ContactFeed::TriggerEnter(*head.GetComponent<BoxCollider>(), *crop.GetComponent<BoxCollider>());
  }
};

TEST(CropCutter, TheSixthCropCompletesASecondLaterAndTheSeventhOnlyCounts) {
  HarvestLevel level;
  level.Mount();
  EXPECT_EQ(level.Objective(), "Harvest Your Crops Now");
  // The mounting clip lasts one second; 1.1 s lets it end before the head is lowered.
  level.Play(1.1f);
  level.cutter.CutterupDownClick();
  EXPECT_TRUE(level.cutter.isCutterDown) << "it cuts as it goes down";
  EXPECT_FALSE(level.reelClips.IsPlaying("CutterRotating"));
  // 1.05 s is just past the one-second delay after which the reel starts.
  level.Play(1.05f);
  EXPECT_TRUE(level.reelClips.IsPlaying("CutterRotating")) << "the reel turns a second later";
  for (int i = 0; i < 5; ++i) level.Cut(level.Crop());
  EXPECT_FALSE(level.cutter.completed);
  // Five crops against a minimum of 5 leave the bar at 0.8, not 1, and the next one fills it.
  EXPECT_NEAR(level.bar.GetTransform().LocalScale().x, 0.8f, 1e-5f);
  GameObject& sixth = level.Crop();
  level.Cut(sixth);
  EXPECT_EQ(sixth.GetComponent<CropPatch>()->state, CropState::Cut);
  EXPECT_FALSE(sixth.GetTransform().GetChild(0)->GetGameObject().ActiveSelf())
      << "its wheat is gone";
  EXPECT_EQ(level.Objective(), "Congratulations . . . Level Upgraded.");
  // The checks fall 0.9 s and 1.1 s after the sixth crop, on either side of the one-second delay.
  level.Play(0.9f);
  EXPECT_FALSE(level.controller.Completing());
  level.Play(0.2f);
  EXPECT_TRUE(level.controller.Completing());
  // Taken once completion has begun: the seventh crop raises the count, but a changed score would
  // mean a second reward.
  const int coins = level.controller.TotalScore;
  level.Cut(level.Crop());
  level.Play(1.5f);
  EXPECT_EQ(level.cutter.CropsCultivated, 7);
  EXPECT_EQ(level.controller.TotalScore, coins);
}

TEST(CropCutter, DismountingWhileLoweredCancelsTheReelAndDropsTheHead) {
  HarvestLevel level;
  level.Mount();
  level.Play(1.1f);
  level.cutter.CutterupDownClick();
  // Half a second after the click, the lowering clip is still running and the reel has not
  // started, so the dismount has both to stop.
  level.Play(0.5f);
  level.cutter.CutterAttachBtnClick();
  EXPECT_FALSE(level.cutter.isCutterAttach);
  EXPECT_FALSE(level.cutter.isCutterDown);
  EXPECT_FALSE(level.mountClips.IsPlaying());
  EXPECT_EQ(level.head.GetTransform().Parent(), nullptr);
  EXPECT_FALSE(level.head.GetComponent<Rigidbody>()->isKinematic);
  // This brings the time since the lowering click to 1.5 s, past the point where the reel would
  // have started.
  level.Play(1);
  EXPECT_FALSE(level.reelClips.IsPlaying("CutterRotating")) << "the pending start was cancelled";
  EXPECT_TRUE(level.head.GetComponent<Rigidbody>()->isKinematic) << "frozen 0.2 s after the drop";
  // The crop is ripe and its contact is fed as usual, so a count of zero comes from the head being
  // off its mount.
  GameObject& crop = level.Crop();
  level.Cut(crop);
  EXPECT_EQ(level.cutter.CropsCultivated, 0);
}

// The pipe volume and the trolley stand 1000 units apart, so the trolley comes and goes only
// through the two fed contacts below.
struct PourLevel : HarvestLevel {
  GameObject& pipeVolume = Make("PipeVolume", "", {0, 0, 500});
  PipeController& pipe = pipeVolume.AddComponent<PipeController>();
  GameObject& trolley = Make("TrolleyBody", "tralliBody", {0, 0, -500});
  GameObject& stream = Make("Stream", "", {});
  GameObject& fill = Make("Fill", "", {});
  GameObject& fillBg = Make("FillBg", "", {});
  GameObject& heap = Make("Heap", "", {});

  PourLevel() {
    Trigger(pipeVolume);
    Trigger(trolley);
    // HeapAlpha reads the fade from this renderer's material, so the heap needs it before the
    // pour.
    heap.AddComponent<MeshRenderer>();
    pipe.cropCutterController = &cutter;
    pipe.Particlup = &stream;
    // The trolley's capacity in wheat units; at one unit every 0.15 s it takes 6 s to fill.
    pipe.totalWheat = 40;
    pipe.TralliWheatStatus = &fill;
    pipe.TralliWheatStatusBg = &fillBg;
    pipe.TralliWheat = &heap;
    // The frame in the base constructor ran before the pipe existed, so the pipe gets its own
    // first frame here, after its fields are set.
    run.Frame();
  }
  void TrolleyIn() {
    ContactFeed::TriggerEnter(*pipeVolume.GetComponent<BoxCollider>(),
                              *trolley.GetComponent<BoxCollider>());
  }
  void TrolleyOut() {
    ContactFeed::TriggerExit(*pipeVolume.GetComponent<BoxCollider>(),
                             *trolley.GetComponent<BoxCollider>());
  }
  // The filled share of the trolley, read from the bar's x scale: 20 of 40 units give 0.5.
  float Fill() const { return fill.GetTransform().LocalScale().x; }
  float HeapAlpha() { return heap.GetComponent<MeshRenderer>()->GetMaterial().GetColor().a; }
};

TEST(PipeController, FortyUnitsFillInSixSecondsAfterTheHalfSecondStart) {
  PourLevel level;
  level.TrolleyIn();
  EXPECT_FALSE(level.stream.ActiveSelf()) << "the pipe is in: no pour";
  // The trolley has to leave and enter again, because the entry made while the pipe was in started
  // no pour.
  level.TrolleyOut();
  level.cutter.PipeButtonClick();
  ASSERT_TRUE(level.cutter.isPipeOut);
  level.TrolleyIn();
  EXPECT_TRUE(level.blackOut.ActiveSelf());
  // 0.45 s and then 0.1 s more put the checks at 0.45 s and 0.55 s around the half-second start.
  // The 0.05 s left over keeps the later checks between two steps.
  level.Play(0.45f);
  EXPECT_FALSE(level.stream.ActiveSelf());
  level.Play(0.1f);
  EXPECT_TRUE(level.stream.ActiveSelf());
  EXPECT_TRUE(level.fillBg.ActiveSelf());
  // Eight steps: the heap has faded in.
  level.Play(8 * 0.15f);
  EXPECT_FLOAT_EQ(level.pipe.CurrentWheat, 8);
  EXPECT_FLOAT_EQ(level.HeapAlpha(), 1);
  // 8 steps and 12 more make 20 units, half of the 40.
  level.Play(12 * 0.15f);
  EXPECT_FLOAT_EQ(level.pipe.CurrentWheat, 20);
  EXPECT_NEAR(level.Fill(), 0.5f, 1e-5f);
  EXPECT_FALSE(level.controller.Completing());
  level.Play(20 * 0.15f);
  // The last 20 steps reach 40 units, and the count then jumps to 100, above the capacity. The bar
  // still shows 1, so it does not follow that jump.
  EXPECT_FLOAT_EQ(level.pipe.CurrentWheat, 100) << "full: a new pour is blocked";
  EXPECT_FLOAT_EQ(level.Fill(), 1);
  EXPECT_FALSE(level.stream.ActiveSelf());
  EXPECT_TRUE(level.controller.Completing()) << "at once, no second's wait";
}

TEST(PipeController, ATrolleyDrivenOutAtThirtyResumesFromThirtyAfterTheNextHalfSecond) {
  PourLevel level;
  level.cutter.PipeButtonClick();
  level.TrolleyIn();
  // The half-second start, 30 steps of 0.15 s and 0.05 s to spare make 5.05 s. The next step is
  // due at 5.15 s, so the count is exactly 30.
  level.Play(0.5f + 30 * 0.15f + 0.05f);
  ASSERT_FLOAT_EQ(level.pipe.CurrentWheat, 30);
  level.TrolleyOut();
  EXPECT_FALSE(level.stream.ActiveSelf());
  EXPECT_FALSE(level.fillBg.ActiveSelf());
  EXPECT_TRUE(level.fill.ActiveSelf()) << "the bar itself stays";
  // Two seconds would be time for more than ten steps, so an unchanged count shows that leaving
  // stopped the pour.
  level.Play(2);
  EXPECT_FLOAT_EQ(level.pipe.CurrentWheat, 30);
  level.cutter.PipeButtonClick();  // swung in: a pour that has not started does not start
  level.TrolleyIn();
  level.Play(1);
  EXPECT_FLOAT_EQ(level.pipe.CurrentWheat, 30);
  level.TrolleyOut();
  level.Play(1.1f);
  level.cutter.PipeButtonClick();
  level.TrolleyIn();
  EXPECT_FALSE(level.heap.ActiveSelf()) << "hidden until the next step";
  // 0.7 s covers the start and one step, at 0.65 s; the second would come at 0.8 s. The count goes
  // from 30 to 31 instead of starting again at 1.
  level.Play(0.5f + 0.15f + 0.05f);
  EXPECT_FLOAT_EQ(level.pipe.CurrentWheat, 31);
}

TEST(TrollyAttacher, TheHitchButtonSaysSoAtOnceAndEndsTheLevelTwoSecondsLater) {
  HarvestLevel level;
  GameObject& hitch = level.Make("TrolleyHitch", "", {0, 0, 700});
  level.Trigger(hitch);
  GameObject& button = level.Make("TrollyAttachBtn", "", {});
  GameObject& drawbar = level.Make("Drawbar", "TrollyConnector", {0, 0, -700});
  level.Trigger(drawbar);
  auto& attacher = hitch.AddComponent<TrollyAttacher>();
  attacher.TrollyAttachBtn = &button;
  // The button is assigned before this frame, and after it the button is hidden until the drawbar
  // arrives.
  level.run.Frame();
  EXPECT_FALSE(button.ActiveSelf());
  ContactFeed::TriggerEnter(*hitch.GetComponent<BoxCollider>(),
                            *drawbar.GetComponent<BoxCollider>());
  EXPECT_TRUE(button.ActiveSelf());
  attacher.TrollyAttachBtnClicked();
  EXPECT_EQ(level.Objective(), "Well Done. Trolly is Attached !!!");
  EXPECT_TRUE(level.blackOut.ActiveSelf());
  // The checks fall at 1.9 s and 2.1 s, around the two-second wait.
  level.Play(1.9f);
  EXPECT_FALSE(level.controller.Completing());
  level.Play(0.2f);
  EXPECT_TRUE(level.controller.Completing());
  ContactFeed::TriggerExit(*hitch.GetComponent<BoxCollider>(),
                           *drawbar.GetComponent<BoxCollider>());
  EXPECT_FALSE(button.ActiveSelf());
}

}  // namespace
}  // namespace gw::test
