// The field tools, as a player meets them: hitch in reach, lower, drive over patches, the bar,
// the one report to the level controller; and the family's differences.

#include "game/farming/FieldTool.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactFeed.h"
#include "engine/vehicle/VehicleController.h"
#include "game/farming/CropPatch.h"
#include "game/tasks/FarmingToolsController.h"
#include "game/tasks/TaskLevel.h"

namespace gw::test {
namespace {

// Runs four field tools through fed contacts and button clicks and checks the results. ToolLevel
// builds the scene on TaskLevel and keeps references to its objects. A test feeds the hitch
// contact, clicks to attach, lets the one-second raise clip pass where the tool needs that, lowers
// the tool, then feeds patch or field contacts. Results are read from the tool's counters, the
// patch states, the bar's scale and the level controller they share. Contacts must come before the
// click that depends on them, and timed effects are checked just before and just after their
// moment.
AnimationClip Clip(std::string_view name, WrapMode wrap = WrapMode::Default) {
  AnimationClip clip;
  clip.name = std::string(name);
  clip.length = 1;
  clip.wrapMode = wrap;
  return clip;
}

// A task level with one tool lying in it and the tractor's hitch for it, far apart so that
// only fed contacts reach them until the tool is hitched.
template <class Tool>
struct ToolLevel : TaskLevel {
  // The references are bound in declaration order, whatever order the initialiser list has. The
  // tool object must therefore stand above its controller and the hitch above its Animation, since
  // the later ones are built from the earlier.
  GameObject& tool;
  Tool& controllerOfTool;
  GameObject& hitch;
  GameObject& bar;
  GameObject& panel;
  GameObject& attachBtn;
  GameObject& workBtn;
  GameObject& shower;
  Animation& hitchClips;
  // Number of patches made so far; it gives the next patch its name and its place.
  int patches = 0;

  // The edit goes to the base, which is built first, so the level data is settled and the world
  // exists before the first Make call.
  template <class Edit>
  ToolLevel(std::string_view toolTag, std::string_view hitchTag, Edit edit)
      : TaskLevel(1, edit),
        tool(Make("Tool", toolTag, {60, 0, 0})),
        controllerOfTool(tool.AddComponent<Tool>()),
        hitch(Make("Hitch", hitchTag, {-60, 0, 0})),
        bar(Make("Bar", "", {})),
        panel(Make("Panel", "", {})),
        attachBtn(Make("AttachBtn", "", {})),
        workBtn(Make("WorkBtn", "", {})),
        shower(Make("Shower", "", {})),
        hitchClips(hitch.AddComponent<Animation>()) {
    // ToolVolume and InReach dereference these box colliders without a check, so tool and hitch
    // both need one before any contact is fed.
    Trigger(tool);
    tool.AddComponent<Rigidbody>();
    Trigger(hitch);
    // The order of these two children matters: the drill test reads child 0 as the drawbar and
    // expects the tool to be parented to child 1.
    world.CreateGameObject("Drawbar", &hitch.GetTransform());
    world.CreateGameObject("Mount", &hitch.GetTransform());
    // The clip names come from the tool's own traits, so one scene serves the whole family. Each
    // clip lasts one second, which is why tests wait 1.1 s to get past it.
    for (std::string_view clip :
         {controllerOfTool.Traits().upClip, controllerOfTool.Traits().downClip})
      hitchClips.AddClip(Clip(std::string(clip)));
    // The drill test reads the bar's colour from this Image once the tool is hitched.
    bar.AddComponent<Image>();
    controllerOfTool.statusBar = &bar;
    controllerOfTool.statusControll = &panel;
    controllerOfTool.attachBtn = &attachBtn;
    controllerOfTool.upDownBtn = &workBtn;
    controllerOfTool.shower = &shower;
    controllerOfTool.isAnimated = true;
    // The frame runs after the wiring, so whatever the tool does on its first frame finds the
    // buttons, bar and shower already assigned.
    run.Frame();
  }

  // An empty tag becomes "Untagged". The plough's patch tag is empty, so a patch made for it would
  // carry that tag as well.
  GameObject& Make(std::string name, std::string_view tag, Vec3 at) {
    GameObject& go = world.CreateGameObject(std::move(name));
    go.SetTag(std::string(tag.empty() ? "Untagged" : tag));
    go.GetTransform().SetPosition(at);
    return go;
  }
  // Returns the new collider so that a caller can keep it for feeding contacts, as the plough test
  // does with its field.
  Collider& Trigger(GameObject& go) {
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    return box;
  }
  Collider& ToolVolume() { return *tool.GetComponent<BoxCollider>(); }
  // The tool lies at x = 60 and the hitch at x = -60, so the contact is fed by hand, with the
  // tool's collider as the receiving side.
  void InReach() { ContactFeed::TriggerStay(ToolVolume(), *hitch.GetComponent<BoxCollider>()); }
  // The contact has to precede the click. The same click on a hitched tool lets it go, so calling
  // this on a hitched tool would not leave it attached.
  void Hitch() {
    InReach();
    controllerOfTool.AttachClick();
  }
  // A new patch of the field, tagged as the tool counts it.
  GameObject& Patch(CropState state = CropState::Bare) {
    // Patches stand 5 units apart from x = 200: the first at 200, the second at 205, the third at
    // 210. That keeps them clear of the tool and of one another.
    const int n = patches++;
    GameObject& p = Make("Patch" + std::to_string(n), controllerOfTool.Traits().patchTag,
                         {200.0f + 5 * static_cast<float>(n), 0, 0});
    Trigger(p);
    p.AddComponent<CropPatch>().state = state;
    return p;
  }
  // A patch that has been worked loses its collider by the next frame. Driving over it again then
  // feeds nothing instead of dereferencing null.
  void DriveOver(GameObject& patch) {
    if (Collider* c = patch.GetComponent<BoxCollider>()) ContactFeed::TriggerStay(ToolVolume(), *c);
  }
  // The bar shows progress as its local x scale, from 0 for empty to 1 for full.
  float Bar() const { return bar.GetTransform().LocalScale().x; }
};

// The edit changes entry 1 because ToolLevel passes level 1 to TaskLevel; another entry would not
// be the one being played.
auto Drill = [](std::vector<LevelInfoTasks>& r) {
  r[1].doesDrill = true;
  r[1].MinCropsToDrill = 10;
};

// With a minimum of 10, ten patches bring the bar to 0.9 and the eleventh to 1. The completion is
// looked for at 0.9 s and again at 1.1 s, on either side of the one-second wait.
TEST(FieldTool, DrillFillsItsBarOnTheEleventhPatchAndReportsOnceASecondLater) {
  ToolLevel<DrillMachineController> level("DrillMachine", "DAttacher", Drill);
  auto& drill = level.controllerOfTool;
  EXPECT_FALSE(level.attachBtn.ActiveSelf());
  level.InReach();
  EXPECT_TRUE(level.attachBtn.ActiveSelf());
  EXPECT_FALSE(level.workBtn.ActiveSelf()) << "the work button waits for the hitch";
  level.Hitch();
  EXPECT_EQ(level.tool.GetTransform().Parent(), level.hitch.GetTransform().GetChild(1));
  EXPECT_TRUE(level.hitch.GetTransform().GetChild(0)->GetGameObject().ActiveSelf()) << "drawbar";
  EXPECT_TRUE(level.hitchClips.IsPlaying("DrillUpAnim"));
  EXPECT_EQ(level.Objective(), "Now Start Sowing Your Field.");
  // The contact is fed a second time because the work button and the panel are checked on a
  // contact made while the tool is already hitched.
  level.InReach();
  EXPECT_TRUE(level.workBtn.ActiveSelf());
  EXPECT_TRUE(level.panel.ActiveSelf());
  EXPECT_EQ(level.bar.GetComponent<Image>()->color, (Color{1, 1, 0, 1}));

  drill.WorkClick();
  EXPECT_TRUE(drill.isDown) << "the drill works at once, its clip still running";
  for (int i = 0; i < 10; ++i) level.DriveOver(level.Patch());
  EXPECT_NEAR(level.Bar(), 0.9f, 1e-5f);
  EXPECT_FALSE(drill.completed);
  GameObject& eleventh = level.Patch();
  level.DriveOver(eleventh);
  EXPECT_FLOAT_EQ(level.Bar(), 1);
  EXPECT_EQ(eleventh.GetComponent<CropPatch>()->state, CropState::Sown);
  EXPECT_EQ(level.Objective(), "Congratulations . . . Level Upgraded ");
  level.Play(0.9f);
  EXPECT_FALSE(level.controller.Completing());
  level.Play(0.2f);
  EXPECT_TRUE(level.controller.Completing());
  // The score is taken after completion has begun, so a second report that paid coins again would
  // show up as a difference.
  const int coins = level.controller.TotalScore;
  level.DriveOver(level.Patch());
  level.Play(1.5f);
  // Ten patches, the eleventh and one more make 12: counting goes on after completion, while the
  // reward does not.
  EXPECT_EQ(drill.cropCount, 12);
  EXPECT_EQ(level.controller.TotalScore, coins) << "a twelfth patch changes nothing";
}

TEST(FieldTool, APatchDrivenOverTwiceCountsOnceAndARaisedToolCountsNothing) {
  ToolLevel<DrillMachineController> level("DrillMachine", "DAttacher", Drill);
  auto& drill = level.controllerOfTool;
  level.Hitch();
  GameObject& patch = level.Patch();
  level.DriveOver(patch);
  // This contact comes before WorkClick, so the tool is still up. The same patch is used again
  // below, which shows that the first pass left it workable.
  EXPECT_EQ(drill.cropCount, 0) << "raised: the patch passes unseen";
  EXPECT_EQ(patch.GetComponent<CropPatch>()->state, CropState::Bare);
  level.Play(1.1f);  // the hitch clip ends
  drill.WorkClick();
  level.DriveOver(patch);
  level.DriveOver(patch);  // in the same frame, before its collider goes
  EXPECT_EQ(drill.cropCount, 1);
  // The removal of the collider shows after a frame has run, so this step has to come before the
  // null check.
  level.run.Frame();
  EXPECT_EQ(patch.GetComponent<BoxCollider>(), nullptr) << "its collider is gone";
  // This patch is new and still has its collider, so the unchanged count must come from its state
  // and not from a missing contact.
  GameObject& sownAlready = level.Patch(CropState::Sown);
  level.DriveOver(sownAlready);
  EXPECT_EQ(drill.cropCount, 1) << "a patch already sown is not counted again";
}

// A target of 100 work units is far above the roughly 2 units the test earns, so completion cannot
// interfere with the timing checks.
auto Plough = [](std::vector<LevelInfoTasks>& r) {
  r[1].doesHull = true;
  r[1].MinHullTime = 100;
};

TEST(FieldTool, PloughIgnoresItsButtonMidClipStartsAfterPointEightAndWorksTwoUnitsASecondAtTen) {
  ToolLevel<HullMachineController> level("Cultivator", "HAttacher", Plough);
  auto& plough = level.controllerOfTool;
  // The sensor sits on the tool itself, so the field contact fed to the tool's collider reaches
  // both it and the plough controller.
  Cultivate& sensor = level.tool.AddComponent<Cultivate>();
  GameObject& field = level.Make("Field", "EmptyField", {0, 0, 300});
  Collider& fieldBox = level.Trigger(field);
  level.run.Frame();
  level.Hitch();
  plough.WorkClick();  // the raise clip of the hitch still runs
  EXPECT_FALSE(level.hitchClips.IsPlaying("HullDownAnim"));
  level.Play(1.1f);
  plough.WorkClick();
  EXPECT_TRUE(level.hitchClips.IsPlaying("HullDownAnim"));
  plough.WorkClick();  // mid-clip: nothing
  EXPECT_TRUE(level.hitchClips.IsPlaying("HullDownAnim"));
  // 0.75 s and then 0.1 s more put the two checks at 0.75 s and 0.85 s, on either side of the 0.8
  // s delay.
  level.Play(0.75f);
  EXPECT_FALSE(plough.isDown);
  level.Play(0.1f);
  EXPECT_TRUE(plough.isDown) << "the shares bite 0.8 s after the clip starts";

  // A machine that reports 10 km/h whatever it does (its own update is off).
  GameObject& cart = level.Make("Cart", "", {0, 0, -300});
  VehicleController& drive = cart.AddComponent<VehicleController>();
  drive.SetEnabled(false);
  drive.speed = 10;
  level.controller.selectedVehicle = &cart;
  // The machine already reports a speed here, so the work time staying at zero is due to the
  // plough not being in the field.
  level.Play(1);
  EXPECT_FLOAT_EQ(plough.TimeSpendOnTractorizing, 0) << "outside the field";
  // One contact is enough: the sensor stays on through the whole next second, until the exit is
  // fed.
  ContactFeed::TriggerStay(level.ToolVolume(), fieldBox);
  EXPECT_TRUE(sensor.isCultivating);
  level.Play(1);
  // The tolerance of 0.05 units is 0.025 s of work at this rate, room for about one frame more or
  // less.
  EXPECT_NEAR(plough.TimeSpendOnTractorizing, 2, 0.05f) << "2 work units a second at 10";
  ContactFeed::TriggerExit(level.ToolVolume(), fieldBox);
  EXPECT_FALSE(sensor.isCultivating);
  const float worked = plough.TimeSpendOnTractorizing;
  level.Play(1);
  EXPECT_FLOAT_EQ(plough.TimeSpendOnTractorizing, worked);
}

auto Water = [](std::vector<LevelInfoTasks>& r) {
  r[1].doesWater = true;
  r[1].MinCropsToWater = 5;
};

TEST(FieldTool, ATankUnhitchedWithItsShowerOnIsOffAndStaysOffWhenHitchedAgain) {
  ToolLevel<WaterMachineController> level("WaterMachine", "WAttacher", Water);
  auto& tank = level.controllerOfTool;
  level.Hitch();
  tank.WorkClick();
  EXPECT_TRUE(level.shower.ActiveSelf());
  // The tool is hitched, so this click unhitches it, and it does so with the shower still running.
  tank.AttachClick();
  EXPECT_FALSE(tank.isDown);
  EXPECT_FALSE(level.shower.ActiveSelf());
  level.Hitch();
  EXPECT_FALSE(tank.isDown);
  EXPECT_FALSE(level.shower.ActiveSelf());
  // Watering would move a young patch on, so its unchanged state shows that the tank does no work
  // after the second hitching.
  GameObject& young = level.Patch(CropState::Young);
  level.DriveOver(young);
  EXPECT_EQ(young.GetComponent<CropPatch>()->state, CropState::Young) << "no shower, no water";
}

// The tool dropped while its raise clip runs: the clip stops, the body falls, and the tool
// freezes after its reset delay (the sprayer's is longer).
template <class Tool>
void DropMidRaise(std::string_view toolTag, std::string_view hitchTag, float resetDelay) {
  // The empty edit leaves the level data alone, since dropping a tool needs no task.
  ToolLevel<Tool> level(toolTag, hitchTag, [](std::vector<LevelInfoTasks>&) {});
  auto& tool = level.controllerOfTool;
  level.Play(1);
  level.Hitch();
  ASSERT_TRUE(level.hitchClips.IsPlaying(tool.Traits().upClip));
  // 0.3 s is well inside the one-second raise clip, so a stopped clip below means the drop ended
  // it.
  level.Play(0.3f);
  tool.AttachClick();
  EXPECT_FALSE(level.hitchClips.IsPlaying());
  EXPECT_EQ(level.tool.GetTransform().Parent(), nullptr);
  // The template keyword is required because the type of level depends on Tool; without it the
  // angle bracket would be parsed as less-than.
  Rigidbody& body = *level.tool.template GetComponent<Rigidbody>();
  EXPECT_FALSE(body.isKinematic);
  EXPECT_TRUE(body.useGravity);
  // The body is checked 0.1 s before the delay ends and 0.05 s after it: at 0.4 s and 0.55 s for
  // the drill, at 0.6 s and 0.75 s for the sprayer.
  level.Play(resetDelay - 0.1f);
  EXPECT_FALSE(body.isKinematic);
  level.Play(0.15f);
  EXPECT_TRUE(body.isKinematic);
  EXPECT_FALSE(body.useGravity);
}

TEST(FieldTool, AToolDroppedMidRaiseStopsItsClipFallsAndFreezes) {
  DropMidRaise<DrillMachineController>("DrillMachine", "DAttacher", 0.5f);
  DropMidRaise<SprayMachineController>("SprayMachine", "SAttacher", 0.7f);
}

TEST(FieldTool, TheFamilyTable) {
  // Pairs a tool's traits with the values expected of them. The traits are held by reference, so
  // the machines are declared first and stay in scope while the rows are read.
  struct Row {
    const FieldToolTraits& traits;
    std::string_view patchTag;
    CropState worksTo;
    bool shower;
    bool hasConnector;
  };
  // These machines belong to no world: reading the traits needs neither a game object nor a
  // running frame.
  const HullMachineController plough;
  const DrillMachineController drill;
  const WaterMachineController tank;
  const SprayMachineController sprayer;
  const Row rows[] = {
      {plough.Traits(), "", CropState::Ploughed, false, true},
      {drill.Traits(), "DrillCrop", CropState::Sown, false, true},
      {tank.Traits(), "WaterCrop", CropState::Watered, true, true},
      {sprayer.Traits(), "SprayCrop", CropState::Sprayed, true, false},
  };
  for (const Row& row : rows) {
    // Adds the tool's objective to a failure message, which otherwise would not say which row
    // failed.
    SCOPED_TRACE(row.traits.objective);
    EXPECT_EQ(row.traits.patchTag, row.patchTag);
    EXPECT_EQ(row.traits.worksTo, row.worksTo);
    EXPECT_EQ(row.traits.shower, row.shower);
    EXPECT_EQ(row.traits.hasConnector, row.hasConnector);
  }
}

TEST(FieldTool, TheTractorsReachFillsTheSlotTheButtonsForwardTo) {
  ToolLevel<SprayMachineController> level("SprayMachine", "SAttacher",
                                          [](std::vector<LevelInfoTasks>& r) {
                                            r[1].doesSpray = true;
                                            r[1].MinCropsToSpray = 3;
                                          });
  // The button hub is made before the attacher. Nothing in the test assigns attacher.tools, yet it
  // is expected to point at this hub.
  GameObject& hud = level.Make("FarmingTools", "", {});
  auto& buttons = hud.AddComponent<FarmingToolsController>();
  GameObject& reach = level.Make("Reach", "", {-120, 0, 0});
  level.Trigger(reach);
  auto& attacher = reach.AddComponent<ToolsAttacher>();
  EXPECT_EQ(attacher.tools.Get(), &buttons);
  ContactFeed::TriggerEnter(*reach.GetComponent<BoxCollider>(), level.ToolVolume());
  EXPECT_EQ(buttons.CurrentSprayM.Get(), &level.tool);
  // The reach fills the slot, but attaching still needs the contact between tool and hitch, so it
  // is fed before the button is pressed.
  level.InReach();
  buttons.SprayAttachBtnClick();
  EXPECT_TRUE(level.controllerOfTool.isAttach);
  buttons.SprayShowerClick();
  EXPECT_TRUE(level.shower.ActiveSelf());
  // The sprayer works on a watered patch and leaves it sprayed, which shows that the shower click
  // arrived through the hub.
  GameObject& green = level.Patch(CropState::Watered);
  level.DriveOver(green);
  EXPECT_EQ(green.GetComponent<CropPatch>()->state, CropState::Sprayed);
}

}  // namespace
}  // namespace gw::test
