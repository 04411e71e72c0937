/*
 * Fills a Registry with the lesson classes, pairing each text name with a C++ type or a pointer to
 * one of its members. RegisterTrainingTypes is the entry point: it adds the LevelInfo record, then
 * the two shared bases through RegisterShared, then the controllers, scene handlers and small
 * lesson classes. The controllers and handlers name their base as the second template argument and
 * list just what they add to it. Nothing is kept here between calls; all results go into the
 * registry passed in.
 */
#include "game/training/TrainingTypes.h"

#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "game/app/TaskTimer.h"
#include "game/training/LessonController.h"
#include "game/training/LessonScreens.h"
#include "game/training/LessonSensors.h"

namespace gw {

namespace {

// The fields and operations both lesson controllers have, under the same names.
void RegisterShared(Registry& r) {
  using C = LessonController;
  // The compiler checks the member pointers but not the strings. Renaming C::IncreamentScore alone
  // stops the build here, while changing the text "IncreamentScore" compiles and silently changes
  // the name the registry holds. Spellings such as "AimCamFuncion" therefore have to stay as
  // whatever looks them up writes them.
  r.Class<C>("LessonController")
      .Field("levelsInfo", &C::levelsInfo)
      .Field("vehicles", &C::vehicles)
      .Field("StartEngineBtn", &C::StartEngineBtn)
      .Field("VehicleControlButton", &C::VehicleControlButton)
      .Field("VehicleControlsObj", &C::VehicleControlsObj)
      .Field("BlackOut", &C::BlackOut)
      .Field("CamButton", &C::CamButton)
      .Field("MainCamera", &C::MainCamera)
      .Field("InnerCamera", &C::InnerCamera)
      .Field("SideCamera", &C::SideCamera)
      .Field("TotalScoreText", &C::TotalScoreText)
      .Field("ObjectiveText", &C::ObjectiveText)
      .Field("ObjectiveScreen", &C::ObjectiveScreen)
      .Field("timeUpScreen", &C::timeUpScreen)
      .Field("GameCompleteScreen", &C::GameCompleteScreen)
      .Field("GameFailedScreen", &C::GameFailedScreen)
      .Field("selectedVehicle", &C::selectedVehicle)
      .Field("TotalScore", &C::TotalScore)
      .Field("levelNo", &C::levelNo)
      .Field("vehicleNo", &C::vehicleNo)
      .Field("RccCam", &C::RccCam)
      .Field("AimCam", &C::AimCam)
      .Field("SideCam", &C::SideCam)
      .Method("showObjective", &C::showObjective)
      .Method("hideObjective", &C::hideObjective)
      .Method("CloseObjective", &C::CloseObjective)
      .Method("showInfo", &C::showInfo)
      .Method("StartEngineNow", &C::StartEngineNow)
      .Method("CameraChange", &C::CameraChange)
      .Method("RccCamFunction", &C::RccCamFunction)
      .Method("AimCamFuncion", &C::AimCamFuncion)
      .Method("SideCamFuncion", &C::SideCamFuncion)
      .Method("ResetVehicle", &C::ResetVehicle)
      .Method("IncreamentScore", &C::IncreamentScore)
      .Method("timeUp", &C::timeUp)
      .Method("GameComplete", &C::GameComplete)
      .Method("GameCompleteNow", &C::GameCompleteNow)
      .Method("GameFailed", &C::GameFailed)
      .Method("GameFailedNow", &C::GameFailedNow);

  using H = LessonScreensHandler;
  // The text name and the member differ in one place: "LevelDidCompletedNonStatic" is bound to
  // LevelDidCompletedHere, so searching the code for the registered name does not lead to the
  // method.
  r.Class<H>("LessonScreensHandler")
      .Field("PauseScreen", &H::PauseScreen)
      .Field("GCScreen", &H::GCScreen)
      .Field("GFScreen", &H::GFScreen)
      .Method("PauseButtonPressed", &H::PauseButtonPressed)
      .Method("ResumeButtonPressed", &H::ResumeButtonPressed)
      .Method("RestartButtonPressed", &H::RestartButtonPressed)
      .Method("HomeButtonPressed", &H::HomeButtonPressed)
      .Method("NextLevelButtonPressed", &H::NextLevelButtonPressed)
      .Method("LevelDidCompletedNonStatic", &H::LevelDidCompletedHere);
}

// H must have accessible LevelDidCompleted and ShowLevelCompleteScreen members, or the
// instantiation fails to compile. Both are looked up through H, so a handler that declares its own
// gets that one bound.
template <class H>
void RegisterHandler(Registry& r, const char* name) {
  r.Class<H, LessonScreensHandler>(name)
      .Method("LevelDidCompleted", &H::LevelDidCompleted)
      .Method("ShowLevelCompleteScreen", &H::ShowLevelCompleteScreen);
}

}  // namespace

void RegisterTrainingTypes(Registry& r) {
  // The one type here added with Record instead of Class; it has fields and no methods. It goes in
  // ahead of LessonController, which has the levelsInfo field.
  r.Record<LevelInfo>("LevelInfo")
      .Field("playerPos", &LevelInfo::playerPos)
      .Field("levelObject", &LevelInfo::levelObject)
      .Field("levelObjText", &LevelInfo::levelObjText)
      .Field("isCollectingObjects", &LevelInfo::isCollectingObjects);

  // Puts LessonController and LessonScreensHandler in the registry before the classes below that
  // name them as their base.
  RegisterShared(r);
  using G = GameController;
  // Members common to both lessons belong in RegisterShared: StartEngineNow is registered there,
  // StartEngineNowForL1 here.
  r.Class<G, LessonController>("GameController")
      .Field("TimeController", &G::TimeController)
      .Field("StartEngineBtnForL1", &G::StartEngineBtnForL1)
      .Field("StartEngineBtnForL2", &G::StartEngineBtnForL2)
      .Field("AnimObjForL1", &G::AnimObjForL1)
      .Field("AnimBGForL1", &G::AnimBGForL1)
      .Field("AnimObjForL2", &G::AnimObjForL2)
      .Field("AnimBGForL2", &G::AnimBGForL2)
      .Field("CamChangeForL2", &G::CamChangeForL2)
      .Field("ExcavatorControl1", &G::ExcavatorControl1)
      .Field("ExcavatorControl2", &G::ExcavatorControl2)
      .Field("ExcavatorControlButton", &G::ExcavatorControlButton)
      .Field("ScoreObj", &G::ScoreObj)
      .Field("TimerObj", &G::TimerObj)
      .Field("ExcavatorBody", &G::ExcavatorBody)
      .Field("ExcavatorForeArm", &G::ExcavatorForeArm)
      .Field("ExcavatorArm", &G::ExcavatorArm)
      .Field("ExcavatorHand", &G::ExcavatorHand)
      .Field("ExcavatorHook", &G::ExcavatorHook)
      .Field("ExcavatorChainL", &G::ExcavatorChainL)
      .Field("ExcavatorChainR", &G::ExcavatorChainR)
      .Field("Exc_LevelFail_Col", &G::Exc_LevelFail_Col)
      .Field("Exc_TrenchBoxTrigger", &G::Exc_TrenchBoxTrigger)
      .Field("Exc_L6_CoinsTrigger", &G::Exc_L6_CoinsTrigger)
      .Field("BucketMarkers", &G::BucketMarkers)
      .Method("StartEngineNowForL1", &G::StartEngineNowForL1)
      .Method("ExcavatorControlsOn", &G::ExcavatorControlsOn)
      .Method("ExcavatorControlsOff", &G::ExcavatorControlsOff)
      .Method("CamChangeL2", &G::CamChangeL2);

  using D = GameControllerDumper;
  r.Class<D, LessonController>("GameControllerDumper")
      .Field("TruckControls", &D::TruckControls)
      .Field("TruckControlButton", &D::TruckControlButton)
      .Field("GravelStones", &D::GravelStones)
      .Field("Sand", &D::Sand)
      .Field("UnloadingCol_Gravel", &D::UnloadingCol_Gravel)
      .Field("UnloadingCol_Sand", &D::UnloadingCol_Sand)
      .Method("TruckControlsOn", &D::TruckControlsOn)
      .Method("TruckControlsOff", &D::TruckControlsOff);

  // The name is passed by hand because the template cannot derive text from its type argument;
  // keep the two in step when renaming a handler.
  RegisterHandler<ExcavatorTrainingSceneHandler>(r, "ExcavatorTrainingSceneHandler");
  RegisterHandler<DumpTruckTrainingSceneHandler>(r, "DumpTruckTrainingSceneHandler");

  r.Class<LevelOneTraining>("LevelOneTraining").Field("Exc_Hand", &LevelOneTraining::Exc_Hand);
  // Registered by name alone. A field later added to such a class stays unknown to the registry
  // until it is chained here.
  r.Class<LevelFailedOnCollission>("LevelFailedOnCollission");
  r.Class<LevelFailedOnCollissionTruck>("LevelFailedOnCollissionTruck");
  r.Class<ArrowController>("ArrowController").Field("NextArrow", &ArrowController::NextArrow);
  r.Class<LevelComplete>("LevelComplete");
  r.Class<HideAnim>("HideAnim")
      .Field("AnimObj", &HideAnim::AnimObj)
      .Field("AnimBG", &HideAnim::AnimBG)
      .Method("HideAnimNow", &HideAnim::HideAnimNow)
      .Method("LetsStartClicked", &HideAnim::LetsStartClicked);
  // Registered apart from HideAnim, with no common base given, so a change to the shared names has
  // to be made in both. This one has no AnimBG.
  r.Class<HideAnimForTruck>("HideAnimForTruck")
      .Field("AnimObj", &HideAnimForTruck::AnimObj)
      .Method("HideAnimNow", &HideAnimForTruck::HideAnimNow)
      .Method("LetsStartClicked", &HideAnimForTruck::LetsStartClicked);
  using A = AttachHand;
  // The "LevelOneTraining" method at the end of this chain is a member of AttachHand, separate
  // from the class registered above under the same text.
  r.Class<A>("AttachHand")
      .Field("AttachHandBtn", &A::AttachHandBtn)
      .Field("Exc_Hand", &A::Exc_Hand)
      .Field("Dummy_Exc_Arm", &A::Dummy_Exc_Arm)
      .Field("Dummy_Exc_Hand", &A::Dummy_Exc_Hand)
      .Field("L1_Hand_Col1", &A::L1_Hand_Col1)
      .Field("L1_Hand_Col2", &A::L1_Hand_Col2)
      .Field("L1_Arm_Col1", &A::L1_Arm_Col1)
      .Field("L1_Arm_Col2", &A::L1_Arm_Col2)
      .Field("AnimObj", &A::AnimObj)
      .Method("AttachHandToExcavator", &A::AttachHandToExcavator)
      .Method("LevelOneTraining", &A::LevelOneTraining);
}

}  // namespace gw
