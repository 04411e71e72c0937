/*
 * Ties the farming components' members to the names by which level files and delayed or sent calls
 * reach them. RegisterFarmingTypes passes one registry through four helpers, which add the classes
 * with their fields and callable methods. The four field tools share FieldTool's members but
 * publish them under names of their own, so a template binds them from a table of strings. Those
 * strings are a contract: FieldTool.cpp passes the same method names to Invoke, so a name changed
 * here has to change there too.
 */
#include "game/farming/FarmingTypes.h"

#include "engine/reflect/Registry.h"
#include "game/farming/CropCutter.h"
#include "game/farming/CropPatch.h"
#include "game/farming/FieldTool.h"
#include "game/farming/TrailEmitter.h"
#include "game/farming/TrialOriginal.h"

namespace gw {

namespace {

// What each field tool calls its share of the family's fields and operations.
struct FieldToolNames {
  const char* attach;     // the attach flag
  // Bound to isDown, which means lowered for the plough and the drill but shower running for the
  // two tanks, hence names such as isShowerOn.
  const char* work;       // the work flag
  const char* machine;    // the tool's body
  const char* attacher;   // the captured hitch
  const char* connector;  // the captured drawbar
  const char* attachBtn;
  const char* workBtn;
  const char* count;  // patches counted
  const char* completed;
  const char* attachOp;
  const char* workOp;
  // Has to equal resetOp in the tool's FieldToolTraits: Start and AttachClick hand that string to
  // Invoke to run the delayed Reset.
  const char* resetOp;
  // Has to equal completeOp in the traits, which ReportOnce hands to Invoke to end the level.
  const char* completeOp;
};

// Binds the members that C inherits from FieldTool, so C has to derive from it. Names from the
// table differ per tool; those written out here, such as "close" and "statusBar", are the same for
// all four.
template <class C>
ClassBuilder<C> RegisterFieldTool(Registry& r, const char* name, const FieldToolNames& n) {
  using F = FieldTool;
  // The builder's type depends on C, which is why the explicit Field calls below need the
  // `template` keyword to parse.
  ClassBuilder<C> b = r.Class<C>(name);
  // The value type is spelled out because the pointers belong to the base class FieldTool while
  // the builder is for C.
  b.template Field<bool>(n.attach, &F::isAttach)
      .template Field<bool>(n.work, &F::isDown)
      .template Field<Ref<GameObject>>(n.machine, &F::machine)
      .template Field<Ref<GameObject>>(n.attacher, &F::attacher)
      .template Field<Ref<GameObject>>(n.connector, &F::connector)
      .template Field<Ref<GameObject>>("close", &F::close)
      .template Field<Ref<GameObject>>("open", &F::open)
      .template Field<Ref<GameObject>>("HelpArrow", &F::HelpArrow)
      .template Field<Ref<GameObject>>("Arrows", &F::Arrows)
      .template Field<Ref<GameObject>>("Machines", &F::Machines)
      .template Field<Ref<GameObject>>(n.attachBtn, &F::attachBtn)
      .template Field<Ref<GameObject>>(n.workBtn, &F::upDownBtn)
      .template Field<Ref<GameTasksController>>("gController", &F::gController)
      .template Field<float>("CurrentFarmStatus", &F::CurrentFarmStatus)
      .template Field<float>("MaxFarmStatus", &F::MaxFarmStatus)
      .template Field<Ref<GameObject>>("statusBar", &F::statusBar)
      .template Field<Ref<GameObject>>("statusControll", &F::statusControll)
      .template Field<int>(n.count, &F::cropCount)
      .template Field<bool>("isAnimated", &F::isAnimated)
      .template Field<bool>(n.completed, &F::completed)
      .Method(n.attachOp, &F::AttachClick)
      .Method(n.workOp, &F::WorkClick)
      .Method(n.resetOp, &F::Reset)
      .Method(n.completeOp, &F::GameCompleted);
  // Handed back so that the caller can chain the fields and methods that one tool has beyond the
  // shared set.
  return b;
}

// The name tables are filled by position and hold nothing but C strings, so two swapped entries
// would compile and bind the wrong members. Keep them in the order of FieldToolNames.
void RegisterFieldTools(Registry& r) {
  using H = HullMachineController;
  // The plough measures work done over time, so it adds its accumulated total and the flag that
  // lets it report. DownCutter is published because WorkClick starts it by name, after a delay.
  RegisterFieldTool<H>(
      r, "HullMachineController",
      {"isHullAttach", "isHullDown", "HullMachine", "HullAttacher", "HullConnector",
       "hullAttachBtn", "hullUpDownBtn", "cropHullCount", "HullCompleted", "HullAttachBtnClick",
       "HullUpDownClick", "HullTankReset", "HullGameCompleted"})
      .Field("TimeSpendOnTractorizing", &H::TimeSpendOnTractorizing,
             FieldHint("work units").AtLeast(0))
      .Field("flag", &H::flag)
      .Method("DownCutter", &H::DownCutter);
  // The drill needs no patch material: on a patch without a CropPatch, sowing switches on the
  // patch's renderer instead.
  RegisterFieldTool<DrillMachineController>(
      r, "DrillMachineController",
      {"isDrillAttach", "isDrillDown", "DrillMachine", "DrillAttacher", "DrillConnector",
       "drillAttachBtn", "drillUpDownBtn", "cropDrillCount", "DrillCompleted",
       "DrillAttachBtnClick", "DrillUpDownClick", "DrillTankReset", "DrillGameCompleted"});
  using W = WaterMachineController;
  // The water tank and its WaterMachineAnimation refer to each other: WaterMAnimation receives the
  // tank's clicks, and waterMcontroller leads back to the flag those clicks toggle.
  RegisterFieldTool<W>(
      r, "WaterMachineController",
      {"isWaterAttach", "isShowerOn", "WaterMachine", "WaterAttacher", "WaterConnector",
       "waterAttachBtn", "waterShowerBtn", "cropWaterCount", "WaterCompleted",
       "WaterAttachBtnClick", "WaterShowerClick", "WaterTankReset", "WaterGameCompleted"})
      .template Field<Ref<GameObject>>("WaterShower", &FieldTool::shower)
      .template Field<MaterialPtr>("WaterMaterial", &FieldTool::patchMaterial)
      .Field("WaterMAnimation", &W::WaterMAnimation);
  // Shares the shower and patchMaterial members with the water tank, under its own names; the
  // material is put on patches that have no CropPatch.
  RegisterFieldTool<SprayMachineController>(
      r, "SprayMachineController",
      {"isSprayAttach", "isSprayOn", "SprayMachine", "SprayAttacher", "SprayConnector",
       "sprayAttachBtn", "sprayShowerBtn", "cropSprayCount", "SprayCompleted",
       "SprayAttachBtnClick", "SprayShowerClick", "SprayTankReset", "SprayGameCompleted"})
      .template Field<Ref<GameObject>>("SprayShower", &FieldTool::shower)
      .template Field<MaterialPtr>("SprayMaterial", &FieldTool::patchMaterial);

  // isCultivating is read by the plough's FixedUpdate, which adds work while it is set.
  r.Class<Cultivate>("Cultivate")
      .Field("isCultivating", &Cultivate::isCultivating)
      .Field("statusHelpArrow", &Cultivate::statusHelpArrow)
      .Method("StartMarks", &Cultivate::StartMarks)
      .Method("EndMarks", &Cultivate::EndMarks);
  // May be left unset in a level: Awake then looks the controller up in the world.
  r.Class<ToolsAttacher>("ToolsAttacher").Field("tools", &ToolsAttacher::tools);
  using A = WaterMachineAnimation;
  // The ON and OFF methods are published so that animation events can switch the shower in time
  // with the animator.
  r.Class<A>("WaterMachineAnimation")
      .Field("waterMcontroller", &A::waterMcontroller)
      .Field("WaterShowerParticles", &A::WaterShowerParticles)
      .Method("WaterShowerClick", &A::WaterShowerClick)
      .Method("WaterShower_ON", &A::WaterShower_ON)
      .Method("WaterShower_OFF", &A::WaterShower_OFF);
}

// The harvest classes have no shared base to bind through, so their members are listed one class
// at a time.
void RegisterHarvest(Registry& r) {
  using C = CropCutter;
  // CurrentFarmStatus is an int here but a float in FieldTool, so the same field name carries a
  // different type on the cutter. The private helpers, such as Cut and UpdateBar, stay out of the
  // registry.
  r.Class<C>("CropCutter")
      .Field("statusHelpArrow", &C::statusHelpArrow)
      .Field("HelpArrow", &C::HelpArrow)
      .Field("Arrows", &C::Arrows)
      .Field("Particl", &C::Particl)
      .Field("isCutterAttach", &C::isCutterAttach)
      .Field("CutterButton", &C::CutterButton)
      .Field("close", &C::close)
      .Field("open", &C::open)
      .Field("HCutter", &C::HCutter)
      .Field("Machines", &C::Machines)
      .Field("PipeButton", &C::PipeButton)
      .Field("Pipe", &C::Pipe)
      .Field("isPipeOut", &C::isPipeOut)
      .Field("cutter", &C::cutter)
      .Field("Attacher", &C::Attacher)
      .Field("CutterupDown", &C::CutterupDown)
      .Field("isCutterDown", &C::isCutterDown)
      .Field("gController", &C::gController)
      .Field("statusBar", &C::statusBar)
      .Field("statusControll", &C::statusControll)
      .Field("CurrentFarmStatus", &C::CurrentFarmStatus)
      .Field("MaxFarmStatus", &C::MaxFarmStatus)
      .Field("CropsCultivated", &C::CropsCultivated)
      .Method("CutterAttachBtnClick", &C::CutterAttachBtnClick)
      .Method("CutterupDownClick", &C::CutterupDownClick)
      .Method("PipeButtonClick", &C::PipeButtonClick)
      .Method("StatusBarIndicationShow", &C::StatusBarIndicationShow)
      .Method("StatusBarIndicationHide", &C::StatusBarIndicationHide)
      .Method("CutterReset", &C::CutterReset)
      .Method("DownCutter", &C::DownCutter)
      .Method("particlShow", &C::particlShow)
      .Method("particlHide", &C::particlHide)
      .Method("CutterGameComplete", &C::CutterGameComplete);
  using P = PipeController;
  // cropCutterController links the pipe to the cutter, whose isPipeOut flag is published above.
  r.Class<P>("PipeController")
      .Field("cropCutterController", &P::cropCutterController)
      .Field("Particlup", &P::Particlup)
      .Field("totalWheat", &P::totalWheat, FieldHint("units").AtLeast(1))
      .Field("CurrentWheat", &P::CurrentWheat)
      .Field("TralliWheatStatus", &P::TralliWheatStatus)
      .Field("TralliWheatStatusBg", &P::TralliWheatStatusBg)
      .Field("TralliWheat", &P::TralliWheat)
      .Method("LoadTralli", &P::LoadTralli)
      .Method("particlupShow", &P::particlupShow)
      .Method("particlupHide", &P::particlupHide)
      .Method("GameComplete", &P::GameComplete);
  using T = TrollyAttacher;
  r.Class<T>("TrollyAttacher")
      .Field("TrollyAttachBtn", &T::TrollyAttachBtn)
      .Method("TrollyAttachBtnClicked", &T::TrollyAttachBtnClicked)
      .Method("LevelCheck", &T::LevelCheck);
}

// Patches and fields expose level data but no methods: the tools move patches through
// CropPatch::Advance directly.
void RegisterFields(Registry& r) {
  // The names repeat the first column of kLooks in CropPatch.cpp, so a new state needs an entry in
  // the enum, in that table and here. Its place in the enum matters as well, since Advance
  // compares states by order.
  r.Enum<CropState>("CropState", {{"Bare", CropState::Bare},
                                  {"Ploughed", CropState::Ploughed},
                                  {"Sown", CropState::Sown},
                                  {"Young", CropState::Young},
                                  {"Watered", CropState::Watered},
                                  {"Sprayed", CropState::Sprayed},
                                  {"Ripe", CropState::Ripe},
                                  {"Cut", CropState::Cut}});
  // The patch's tile row and column are left out: CropField sets them through UseTile while it
  // lays the field.
  r.Class<CropPatch>("CropPatch").Field("state", &CropPatch::state);
  // At the upper hints a field holds 200 x 200 = 40000 patches, all copied in one Awake, while 0
  // rows or columns lays nothing. The count of laid patches is not a field, as it is a result.
  r.Class<CropField>("CropField")
      .Field("patch", &CropField::patch)
      .Field("rows", &CropField::rows, FieldHint("patches").Range(0, 200))
      .Field("columns", &CropField::columns, FieldHint("patches").Range(0, 200))
      .Field("spacing", &CropField::spacing, FieldHint("metres").AtLeast(0))
      .Field("state", &CropField::state)
      .Field("tag", &CropField::tag);
}

// Neither trail class depends on the crop types; the link to the tools is by message name.
void RegisterTrails(Registry& r) {
  using O = TrialOriginal;
  // The lifetime hint stops at 0.01 rather than 0, unlike the emitter's decay time below.
  r.Class<O>("TrialOriginal")
      .Field("material", &O::material)
      .Field("emit", &O::emit)
      .Field("lifeTime", &O::lifeTime, FieldHint("seconds").AtLeast(0.01f))
      .Field("colors", &O::colors)
      .Field("widths", &O::widths)
      .Field("maxAngle", &O::maxAngle, FieldHint("degrees").AtLeast(0))
      .Field("minVertexDistance", &O::minVertexDistance, FieldHint("metres").AtLeast(0))
      .Field("maxVertexDistance", &O::maxVertexDistance, FieldHint("metres").AtLeast(0))
      .Field("optimizeAngleInterval", &O::optimizeAngleInterval)
      .Field("optimizeDistanceInterval", &O::optimizeDistanceInterval)
      .Field("optimizeCount", &O::optimizeCount);
  using E = TrailEmitter;
  // Cultivate sends "NewTrail" and "EndTrail" to the objects tagged TractorJaw, so these two names
  // have to match its strings.
  r.Class<E>("TrailEmitter")
      .Field("width", &E::width, FieldHint("metres").AtLeast(0))
      .Field("decayTime", &E::decayTime, FieldHint("seconds").AtLeast(0))
      .Field("material", &E::material)
      .Field("roughness", &E::roughness, FieldHint("frames").AtLeast(0))
      .Field("softSourceEnd", &E::softSourceEnd)
      .Method("NewTrail", &E::NewTrail)
      .Method("EndTrail", &E::EndTrail);
}

}  // namespace

// A new farming class has to be added to one of these four helpers to be registered from here.
void RegisterFarmingTypes(Registry& r) {
  RegisterFieldTools(r);
  RegisterHarvest(r);
  RegisterFields(r);
  RegisterTrails(r);
}

}  // namespace gw
