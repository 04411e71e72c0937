/*
 * Turns contact with a coin into score, sound and a hidden coin, using the row bound by the
 * constructor.
 */
#include "game/jobs/CoinsCollection.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/EventList.h"
#include "game/jobs/LevelReport.h"

namespace gw {

namespace {

constexpr CoinTraits kCoinsCollection{
    .controllerClass = "GameController",
    .addOperation = "IncreamentScore",
    .worth = 10,
};

}  // namespace

CoinsCollection::CoinsCollection() : CoinPickUp(kCoinsCollection) {}

void CoinPickUp::OnTriggerEnter(Collider& other) {
  GameObject& coin = other.GetGameObject();
  // A contact still reported after the coin was hidden must not pay twice.
  if (!other.CompareTag(kCoinTag) || !coin.ActiveInHierarchy()) return;
  // Without a controller the coin is still taken, but nothing is scored.
  if (Component* controller = LevelController(GetWorld(), traits_.controllerClass))
    CallMethod(*controller, traits_.addOperation, Value(traits_.worth));
  if (AudioSource* sound = CoinCollect.Get()) sound->Play();
  coin.SetActive(false);
}

}  // namespace gw
