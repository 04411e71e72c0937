/*
 * Turns the stored level choice into a scene ready to play: an index is read from the saved
 * progress, its set piece is kept, and the vehicle is put on the start pose. The functions hold no
 * state, so the caller carries the index from one step to the next.
 */
#include "game/app/LevelStart.h"

#include <algorithm>

#include "engine/core/Run.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/SavedProgress.h"

namespace gw {

int LevelStart::SelectedIndex(Run& run, const LevelRow& row, int levels) {
  Prefs& store = SavedProgress(run);
  // The list is the row's stored total, or the caller's levels when it has more; without
  // either only the lower end is known.
  const int size = std::max(store.GetInt(row.totalKey), levels);
  // A stored total of 10 with 12 caller levels gives a size of 12. With both at 0 there is no
  // upper limit, and a stored -2 becomes 0.
  return size > 0 ? SavedIndex(store, row.selectedKey, size)
                  : std::max(store.GetInt(row.selectedKey), 0);
}

int LevelStart::SelectedIndex(Run& run, std::string_view selectedKey, int levels) {
  // TaskLevels needs no entry, since it copies Construction and has the same key.
  for (const LevelRow* row : {&rows::Construction, &rows::ExcavatorLessons, &rows::TruckLessons})
    if (row->selectedKey == selectedKey) return SelectedIndex(run, *row, levels);
  return std::max(SavedProgress(run).GetInt(selectedKey), 0);
}

bool LevelStart::HasLevel(Run& run, const std::vector<Ref<GameObject>>& pieces, int index) {
  // Negative indexes must be turned away before the cast to size_t, which would make them huge.
  if (index < 0 || index >= static_cast<int>(pieces.size())) return false;
  return pieces[static_cast<size_t>(index)] || run.Get<SceneManager>().SceneHasLevel(index);
}

GameObject* LevelStart::KeepSetPiece(const std::vector<Ref<GameObject>>& pieces, int index,
                                     Others others) {
  GameObject* kept = nullptr;
  // An index of -1, as KeepRecord passes for a missing record, matches no entry, so every piece is
  // treated as one of the others. List an object once: a second entry after index would hide or
  // destroy the kept piece.
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    GameObject* piece = pieces[static_cast<size_t>(i)].Get();
    if (!piece) continue;
    if (i == index) {
      piece->SetActive(true);
      kept = piece;
    } else if (others == Others::Hide) {
      piece->SetActive(false);
    } else if (others == Others::Destroy) {
      piece->GetWorld().Destroy(*piece);
    }
  }
  return kept;
}

void LevelStart::PlaceAtStart(GameObject& vehicle, const Transform* pose) {
  if (pose) {
    vehicle.GetTransform().SetPositionAndRotation(pose->Position(), pose->Rotation());
    if (auto* body = vehicle.GetComponent<Rigidbody>()) {
      // Clears both speeds so that a vehicle moved while driving does not carry its motion into
      // the start.
      body->velocity = {0, 0, 0};
      body->angularVelocity = {0, 0, 0};
    }
  }
  vehicle.SetActive(true);
}

void LevelStart::ToggleEngine(GameObject& vehicle) {
  if (auto* controller = vehicle.GetComponent<VehicleController>()) controller->KillOrStartEngine();
}

}  // namespace gw
