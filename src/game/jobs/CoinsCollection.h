#pragma once
// The coin pick-ups of a lesson: the collecting vehicle's volume takes every coin (an object
// tagged "CoinsCollect") it meets, adds its worth to the level controller's running score,
// plays the pick-up sound and hides the coin, which then cannot be taken again.
//
// One behaviour with a row (CoinTraits): which controller keeps the score and by which
// operation, and what a coin is worth.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gw {

class AudioSource;
class Collider;

struct CoinTraits {
  std::string_view controllerClass = {};
  std::string_view addOperation = {};  // takes the amount
  int worth = 10;
};

class CoinPickUp : public Behaviour {
 public:
  static constexpr std::string_view kCoinTag = "CoinsCollect";

  Ref<AudioSource> CoinCollect;  // played at each pick-up

  void OnTriggerEnter(Collider& other) override;

 protected:
  explicit CoinPickUp(const CoinTraits& traits) : traits_(traits) {}

 private:
  const CoinTraits& traits_;
};

// The excavator's coin lesson.
class CoinsCollection final : public CoinPickUp {
 public:
  CoinsCollection();
};

}  // namespace gw
