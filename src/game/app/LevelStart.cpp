#include "game/app/LevelStart.h"

#include "engine/core/Run.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/app/SavedProgress.h"

namespace gw {

int LevelStart::SelectedIndex(Run& run, const LevelRow& row, int levels) {
  Prefs& store = SavedProgress(run);
  if (levels < 0) levels = SavedCount(store, row.totalKey);
  return SavedIndex(store, row.selectedKey, levels);
}

GameObject* LevelStart::KeepSetPiece(const std::vector<Ref<GameObject>>& pieces, int index,
                                     Others others) {
  GameObject* kept = nullptr;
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
