/*
 * Collects marker entries in four flags and, once all are set, paints the zone, praises the player
 * and schedules LevelCheck, which moves the level on. The five classes differ only in the constant
 * row they hand to the base constructor, plus the scene objects ParkingCheck supplies through the
 * virtual getters. Controllers and completion handlers are reached by class and operation name
 * through reflection, so a name changed there must be changed in these rows too.
 */
#include "game/app/LevelChecking.h"

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Renderer.h"
#include "game/app/PrefsKeys.h"
#include "game/app/SavedProgress.h"
#include "game/app/SceneLookup.h"

namespace gw {

namespace {

// The behaviour keeps a reference to its row, not a copy, so the rows must outlive every zone; at
// namespace scope they do. This row names no completion or controller call, so its LevelCheck ends
// after the next objective.
constexpr MarkerCheckTraits kParkingCheck{
    .controllerClass = "GameController",
    .doneColor = FourMarkerCheck::kGreen,
    .holdsVehicle = true,
    .hidesBay = true,
    .checkDelay = 3,
    .nextStepText = "Now Drop The Bucket On Left Side.",
};
constexpr MarkerCheckTraits kLevelChecking{
    .controllerClass = "GameController",
    .doneColor = FourMarkerCheck::kGreenTranslucent,
    .checkDelay = 5,
    .completeClass = "ExcavatorTrainingSceneHandler",
    .completeCall = "LevelDidCompleted",
    .levelKey = keys::SelectedExcTrainingLevel,
    .onlyAtLevel = 1,
};
constexpr MarkerCheckTraits kLevelCheckingGP{
    .controllerClass = "GameTasksController",
    .doneColor = FourMarkerCheck::kGreenTranslucent,
    .checkDelay = 5,
    .completeClass = "GameplayScreensHandler",
    .completeCall = "LevelDidCompleted",
};
constexpr MarkerCheckTraits kLevelCheckingForTruck{
    .controllerClass = "GameTasksController",
    .doneColor = FourMarkerCheck::kGreenTranslucent,
    .checkDelay = 3,
    .controllerCall = "GameComplete",
};

// The dump-truck lessons' drives end in a zone that completes through the lesson controller.
constexpr MarkerCheckTraits kLevelCheckingForDumper{
    .controllerClass = "GameControllerDumper",
    .doneColor = FourMarkerCheck::kGreenTranslucent,
    .checkDelay = 3,
    .controllerCall = "GameComplete",
};

}  // namespace

ParkingCheck::ParkingCheck() : FourMarkerCheck(kParkingCheck) {}
LevelChecking::LevelChecking() : FourMarkerCheck(kLevelChecking) {}
LevelCheckingGP::LevelCheckingGP() : FourMarkerCheck(kLevelCheckingGP) {}
LevelCheckingForTruck::LevelCheckingForTruck() : FourMarkerCheck(kLevelCheckingForTruck) {}
LevelCheckingForDumper::LevelCheckingForDumper() : FourMarkerCheck(kLevelCheckingForDumper) {}

void FourMarkerCheck::Start() {
  // Without a material of its own the zone paints its renderer's copy, never a shared look.
  if (!Mat)
    if (auto* renderer = GetComponentInChildren<MeshRenderer>()) {
      // Called for its effect, not its result: the renderer should hold its own copy before the
      // front material is taken, or painting could recolour other objects.
      renderer->GetMaterial();
      Mat = renderer->materials.empty() ? nullptr : renderer->materials.front();
    }
  Paint(kRed);
}

void FourMarkerCheck::OnTriggerEnter(Collider& other) {
  // Listed in the order of kMarkerTags, so index i pairs a tag with its flag: "ColThree" is i = 2
  // and sets ColissionThree.
  bool* flags[4] = {&ColissionOne, &ColissionTwo, &ColissionThree, &ColissionFour};
  for (int i = 0; i < 4; ++i)
    if (other.CompareTag(kMarkerTags[i])) {
      *flags[i] = true;
      break;
    }
  if (!AllIn()) return;
  // The body held is that of the collider whose entry led here, normally the last marker to
  // arrive. Kinematic, it no longer answers to forces.
  if (traits_.holdsVehicle)
    if (Rigidbody* body = other.AttachedRigidbody()) body->isKinematic = true;
  Paint(traits_.doneColor);
  ShowObjective(kWellDone);
  if (traits_.hidesBay) {
    if (GameObject* bay = ParkingObject()) bay->SetActive(false);
    if (GameObject* arrow = ArrowObject()) arrow->SetActive(false);
  }
  // Scheduled by name, so the string must keep matching the method.
  Invoke("LevelCheck", traits_.checkDelay);
}

void FourMarkerCheck::LevelCheck() {
  if (!traits_.nextStepText.empty()) {
    ShowObjective(traits_.nextStepText);
    if (GameObject* hand = DummyHandObject()) hand->SetActive(true);
  }
  // Guards only the completion calls below; the objective above has already been shown. For
  // kLevelChecking a stored 1 goes on to LevelDidCompleted, and a stored 0 returns here.
  if (!traits_.levelKey.empty() &&
      SavedProgress(GetRun()).GetInt(traits_.levelKey) != traits_.onlyAtLevel)
    return;
  if (!traits_.completeClass.empty())
    Registry::Global().CallStatic(traits_.completeClass, traits_.completeCall);
  if (!traits_.controllerCall.empty())
    if (Component* controller = Controller()) CallMethod(*controller, traits_.controllerCall);
}

void FourMarkerCheck::Paint(Color color) {
  if (Mat) Mat->SetColor(color);
}

void FourMarkerCheck::ShowObjective(std::string_view text) {
  if (Component* controller = Controller())
    CallMethod(*controller, "showObjective", Value(std::string(text)));
}

Component* FourMarkerCheck::Controller() {
  GameObject* named = GetWorld().Find(kControllerObject);
  if (!named) return nullptr;
  // Compares the exact class name and takes the first match. The lookup is repeated on each call,
  // so no pointer to a destroyed controller is kept, and a null result makes the callers skip
  // their call.
  for (Component* c : named->GetComponents<Component>())
    if (c->Class().Name() == traits_.controllerClass) return c;
  return nullptr;
}

}  // namespace gw
