/*
 * Runs the harvesting jobs: mounting and lowering the cutter head, cutting the crops it touches,
 * filling a trolley with wheat through the pipe, and hitching a trolley. Trigger contacts and
 * button clicks set a few flags, and delayed calls scheduled by method name carry out the later
 * steps, so a change of state must cancel the calls that no longer fit it. The head cuts only
 * while its lowered flag is set, and the pipe starts loading only if the cutter's isPipeOut is set
 * when the trolley makes contact. Each job reports its end to the scene's GameTasksController
 * through GameComplete.
 */
#include "game/farming/CropCutter.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/app/SceneLookup.h"
#include "game/farming/CropPatch.h"

namespace gw {

namespace {

Animation* AnimationOf(const Ref<GameObject>& object) {
  GameObject* go = object.Get();
  return go ? go->GetComponent<Animation>() : nullptr;
}

void SetText(GameTasksController* c, std::string_view text) {
  if (!c) return;
  if (Text* label = c->ObjectiveText.Get()) label->text = std::string(text);
}

void ShowBlackOut(GameTasksController* c) {
  if (c) SetActiveIfSet(c->BlackOut, true);
}

}  // namespace

// The cutter head.

GameTasksController* CropCutter::Controller() {
  // The scene's one controller, its scene start done before the head reads the record.
  if (GameTasksController* started = GameTasksController::Started(GetRun())) return started;
  return gController.Get();
}

// True only with a controller, a selected record and doesCultivates set, which is why Start may
// dereference Selected() without testing it again.
bool CropCutter::HasJob() {
  GameTasksController* c = Controller();
  const LevelInfoTasks* record = c ? c->Selected() : nullptr;
  return record && record->doesCultivates;
}

// A held head is kinematic and ignores gravity, so it follows its parent; a released one falls and
// collides as a normal body.
void CropCutter::SetBody(bool held) {
  GameObject* head = HCutter.Get();
  if (!head) return;
  if (Rigidbody* rb = head->GetComponent<Rigidbody>()) {
    rb->isKinematic = held;
    rb->useGravity = !held;
  }
}

void CropCutter::Start() {
  for (const Ref<GameObject>* hidden :
       {&CutterButton, &close, &open, &PipeButton, &Particl, &statusControll, &CutterupDown})
    SetActiveIfSet(*hidden, false);
  if (HasJob()) {
    const LevelInfoTasks& record = *Controller()->Selected();
    SetActiveIfSet(record.Crops, true);
    CurrentFarmStatus = CropsCultivated;
    MaxFarmStatus = record.MinCropsToCultivate;
    if (GameObject* bar = statusBar.Get()) bar->GetTransform().SetLocalScale({0, 1, 1});
  }
  // The head is left to gravity for 0.2 seconds so that it can settle, then CutterReset freezes it
  // where it lies.
  SetBody(false);
  Invoke("CutterReset", 0.2f);
}

void CropCutter::CutterReset() { SetBody(true); }

void CropCutter::CutterAttachBtnClick() {
  GameObject* head = HCutter.Get();
  GameObject* mount = Attacher.Get();
  Animation* mountAnim = AnimationOf(Attacher);
  if (!isCutterAttach) {
    // Tested before the flag changes: without a head or a mount the click leaves the cutter
    // detached.
    if (!head || !mount) return;
    isCutterAttach = true;
    // The world pose is dropped and the local one zeroed, so the head snaps exactly onto the mount
    // wherever it lay before.
    head->GetTransform().SetParent(&mount->GetTransform(), false);
    head->GetTransform().SetLocalPosition(vec3::Zero);
    head->GetTransform().SetLocalRotation(QuatIdentity);
    if (mountAnim) mountAnim->Play("CutterUpAnim");
    SetActiveIfSet(CutterupDown, true);
    SetActiveIfSet(PipeButton, true);
    isCutterDown = false;
    SetBody(true);
    SetActiveIfSet(close, false);
    SetActiveIfSet(open, true);
    SetActiveIfSet(HelpArrow, false);
    SetActiveIfSet(Arrows, true);
    if (GameTasksController* c = Controller()) c->showObjective("Harvest Your Crops Now");
    return;
  }
  if (mountAnim && (mountAnim->IsPlaying("CutterUpAnim") || mountAnim->IsPlaying("CutterDownAnim")))
    mountAnim->Stop();
  if (Animation* reel = AnimationOf(cutter); reel && reel->IsPlaying("CutterRotating"))
    reel->Stop("CutterRotating");
  // A lowering may still have its reel start pending; left alone, it would set the reel turning on
  // a detached head.
  CancelInvoke("DownCutter");
  isCutterAttach = false;
  // The world pose is kept this time, so the head comes off where it is. Without Machines it
  // becomes a root object.
  if (head)
    head->GetTransform().SetParent(Machines.Get() ? &Machines.Get()->GetTransform() : nullptr,
                                   true);
  SetActiveIfSet(CutterupDown, false);
  SetActiveIfSet(PipeButton, false);
  isCutterDown = false;
  SetBody(false);
  Invoke("CutterReset", 0.2f);
  SetActiveIfSet(close, true);
  SetActiveIfSet(open, false);
}

// Clicks are ignored while the mount is still moving, so the lowered flag and the animation can't
// get out of step.
void CropCutter::CutterupDownClick() {
  Animation* mountAnim = AnimationOf(Attacher);
  if (mountAnim && (mountAnim->IsPlaying("CutterUpAnim") || mountAnim->IsPlaying("CutterDownAnim")))
    return;
  if (!isCutterDown) {
    if (mountAnim) mountAnim->Play("CutterDownAnim");
    // Set at the click, not at the end of the movement: crops touched while the head is still
    // coming down are cut, though the reel starts only kCutterStart seconds later.
    isCutterDown = true;
    Invoke("DownCutter", kCutterStart);
    return;
  }
  if (mountAnim) mountAnim->Play("CutterUpAnim");
  if (Animation* reel = AnimationOf(cutter)) reel->Stop("CutterRotating");
  CancelInvoke("DownCutter");
  isCutterDown = false;
}

void CropCutter::DownCutter() {
  if (Animation* reel = AnimationOf(cutter)) reel->Play("CutterRotating");
}

void CropCutter::PipeButtonClick() {
  Animation* pipe = AnimationOf(Pipe);
  // A pipe still swinging in counts as out here, so it can't be sent out again until that
  // animation ends; one still swinging out ignores the click. The flag changes as soon as a
  // movement starts, and PipeController reads it on contact.
  if (isPipeOut || (pipe && pipe->IsPlaying("HPipeInAnim"))) {
    if (pipe && pipe->IsPlaying("HPipeOutAnim")) return;
    if (pipe) pipe->Play("HPipeInAnim");
    isPipeOut = false;
    return;
  }
  if (pipe) pipe->Play("HPipeOutAnim");
  isPipeOut = true;
}

void CropCutter::StatusBarIndicationShow() {
  SetActiveIfSet(statusHelpArrow, true);
  Invoke("StatusBarIndicationHide", 3);
}

void CropCutter::StatusBarIndicationHide() { SetActiveIfSet(statusHelpArrow, false); }

void CropCutter::UpdateBar() {
  // The bar is left as it is once the status passes the maximum, so its scale doesn't go above 1.
  if (!(MaxFarmStatus >= CurrentFarmStatus)) return;
  GameObject* bar = statusBar.Get();
  if (!bar) return;
  // Equal values are handled apart so that 0 of 0 gives a full bar instead of a division by zero;
  // 5 of 20 gives 0.25.
  const float share = MaxFarmStatus == CurrentFarmStatus ? 1 : CurrentFarmStatus / MaxFarmStatus;
  bar->GetTransform().SetLocalScale({share, 1, 1});
}

// Repeated for as long as the contact lasts, so the buttons follow isCutterAttach soon after an
// attach or detach click without leaving the zone.
void CropCutter::OnTriggerStay(Collider& other) {
  if (!other.CompareTag("CutterAttacher")) return;
  SetActiveIfSet(CutterButton, true);
  SetActiveIfSet(close, !isCutterAttach);
  SetActiveIfSet(open, isCutterAttach);
  SetActiveIfSet(PipeButton, isCutterAttach);
  SetActiveIfSet(CutterupDown, isCutterAttach);
  if (isCutterAttach) {
    if (HasJob()) SetActiveIfSet(statusControll, true);
  } else {
    SetActiveIfSet(statusControll, false);
  }
}

void CropCutter::OnTriggerExit(Collider& other) {
  // With the head attached, leaving the zone keeps the buttons, since the driver still needs them
  // to lower or detach it.
  if (!other.CompareTag("CutterAttacher") || isCutterAttach) return;
  SetActiveIfSet(CutterButton, false);
  SetActiveIfSet(close, false);
  SetActiveIfSet(open, false);
  if (HasJob()) SetActiveIfSet(statusControll, false);
}

void CropCutter::OnTriggerEnter(Collider& other) {
  if (!isCutterDown || !other.CompareTag("Crop")) return;
  GameObject& crop = other.GetGameObject();
  CropPatch* patch = CropPatch::Of(crop);
  if (patch && patch->state == CropState::Cut) return;  // cut already: counted once
  Cut(crop);
  // Removes only the collider, not the crop object. A crop without a CropPatch has no Cut state to
  // test, so this is what keeps it from being cut twice.
  GetWorld().Destroy(other);
  Invoke("particlShow", 0.5f);
}

void CropCutter::Cut(GameObject& crop) {
  CurrentFarmStatus = CropsCultivated;
  GameTasksController* c = Controller();
  if (const LevelInfoTasks* record = c ? c->Selected() : nullptr)
    MaxFarmStatus = record->MinCropsToCultivate;
  UpdateBar();
  if (CropPatch* patch = CropPatch::Of(crop)) {
    // A patch of the field keeps its soil, cut to stubble; only what stood on it goes.
    patch->Advance(CropState::Cut);
  } else {
    // A plain crop has no stubble to show, so it is lowered by kSink and its own animation
    // stopped.
    Vec3 at = crop.GetTransform().Position();
    crop.GetTransform().SetPosition({at.x, at.y - kSink, at.z});
    if (Animation* own = crop.GetComponent<Animation>()) own->Stop();
  }
  // The completed flag lets the end be scheduled once, although further crops can still be cut and
  // counted during the one-second delay.
  if (MaxFarmStatus <= CropsCultivated && !completed) {
    completed = true;
    SetText(c, "Congratulations . . . Level Upgraded.");
    Invoke("CutterGameComplete", 1);
  }
  ++CropsCultivated;
}

void CropCutter::particlShow() {
  GameObject* p = Particl.Get();
  // Crops cut while the effect is showing neither restart it nor extend its three seconds.
  if (!p || p->ActiveSelf()) return;
  p->SetActive(true);
  Invoke("particlHide", 3);
}

void CropCutter::particlHide() { SetActiveIfSet(Particl, false); }

void CropCutter::CutterGameComplete() {
  if (GameTasksController* c = Controller()) c->GameComplete();
}

// The grain pipe.

void PipeController::Start() {
  SetActiveIfSet(Particlup, false);
  SetActiveIfSet(TralliWheatStatus, false);
  SetActiveIfSet(TralliWheatStatusBg, false);
  if (GameObject* bar = TralliWheatStatus.Get()) bar->GetTransform().SetLocalScale({0, 1, 1});
}

void PipeController::OnTriggerEnter(Collider& other) {
  // LoadTralli sets CurrentWheat to kFull when it finishes, so a filled trolley coming back
  // doesn't start another load.
  if (!other.CompareTag("tralliBody") || CurrentWheat >= kFull) return;
  CropCutter* cutter = cropCutterController.Get();
  if (!cutter || !cutter->isPipeOut) return;
  ShowBlackOut(GameTasksController::Started(GetRun()));
  if (GameObject* heap = TralliWheat.Get()) {
    heap->GetTransform().SetLocalScale({1, 0, 0.5f});
    heap->SetActive(false);
  }
  Invoke("particlupShow", kStartDelay);
}

void PipeController::particlupShow() {
  if (!Particlup.Get()) return;
  SetActiveIfSet(Particlup, true);
  SetActiveIfSet(TralliWheatStatus, true);
  SetActiveIfSet(TralliWheatStatusBg, true);
  // The test keeps a second repeating call from being added, which would double the loading rate.
  if (!IsInvoking("LoadTralli")) InvokeRepeating("LoadTralli", kStep, kStep);
}

void PipeController::particlupHide() { SetActiveIfSet(Particlup, false); }

// Cancels both the pending start and the running load. CurrentWheat is kept, so a trolley that
// returns goes on from the amount already loaded.
void PipeController::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("tralliBody")) return;
  SetActiveIfSet(Particlup, false);
  CancelInvoke("LoadTralli");
  CancelInvoke("particlupShow");
  SetActiveIfSet(TralliWheatStatusBg, false);
}

void PipeController::LoadTralli() {
  CurrentWheat += 1;
  if (!(totalWheat >= CurrentWheat)) return;
  if (GameObject* bar = TralliWheatStatus.Get()) {
    // With totalWheat at 50, the fifth step gives f = 0.1: the bar is a tenth full, the heap a
    // tenth of its height and its alpha 0.5. From the tenth step on the alpha is 1.
    const float f = CurrentWheat / totalWheat;
    bar->GetTransform().SetLocalScale({f, 1, 1});
    if (GameObject* heap = TralliWheat.Get()) {
      heap->SetActive(true);
      if (MeshRenderer* r = heap->GetComponentInChildren<MeshRenderer>(true)) {
        Material& m = r->GetMaterial();
        Color c = m.GetColor();
        c.a = f < 0.2f ? 5 * f : 1;  // the heap fades in over the first fifth
        m.SetColor(c);
      }
      heap->GetTransform().SetLocalScale({1, f, 0.5f});
    }
  }
  // Larger counts have already returned above, so this runs on the step that reaches totalWheat
  // exactly.
  if (totalWheat <= CurrentWheat) {
    if (GameObject* bar = TralliWheatStatus.Get()) bar->GetTransform().SetLocalScale({1, 1, 1});
    CancelInvoke("LoadTralli");
    CurrentWheat = kFull;
    SetActiveIfSet(Particlup, false);
    SetText(GameTasksController::Started(GetRun()), "Congratulations . . . Level Upgraded ");
    GameComplete();
  }
}

void PipeController::GameComplete() {
  if (GameTasksController* c = GameTasksController::Started(GetRun())) c->GameComplete();
}

// The trolley's hitch.

void TrollyAttacher::Start() { SetActiveIfSet(TrollyAttachBtn, false); }

void TrollyAttacher::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("TrollyConnector")) SetActiveIfSet(TrollyAttachBtn, true);
}

void TrollyAttacher::OnTriggerExit(Collider& other) {
  if (other.CompareTag("TrollyConnector")) SetActiveIfSet(TrollyAttachBtn, false);
}

void TrollyAttacher::TrollyAttachBtnClicked() {
  GameTasksController* c = GameTasksController::Started(GetRun());
  ShowBlackOut(c);
  if (c) c->showObjective("Well Done. Trolly is Attached !!!");
  // Further clicks within the two seconds don't queue a second completion.
  if (!IsInvoking("LevelCheck")) Invoke("LevelCheck", 2);
}

void TrollyAttacher::LevelCheck() {
  if (GameTasksController* c = GameTasksController::Started(GetRun())) c->GameComplete();
}

}  // namespace gw
