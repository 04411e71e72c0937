#pragma once
// The gift-card screen of a completed level: face-down cards, one random gift per tap from the
// tier of the level's place in the game (later levels, richer tiers): coins, diamonds or a
// product of the catalogue.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace gw {

class Image;
class Prefs;
class Random;
class Text;
struct Product;

// One tier of gifts, lowest first on the screen.
struct RandomCardTier {
  std::vector<int> ProductIds;
  std::vector<int> Diamonds;
  std::vector<int> Coins;
  int TierId = 0;
  bool GiveProduct = true;
  bool GiveCoins = true;
  bool GiveDiamonds = true;

  // What a gift of this tier paid: the text to show and the picture of what it was.
  struct Gift {
    std::string text;
    std::string icon;  // a sprite name; empty when nothing was given
  };
  // Pays one random gift into the store: "No Gift" when every kind is off (or has nothing to
  // draw from), "No Gift Left" when only products are on and the player owns every one given
  // only once.
  Gift GiveRandomGift(Prefs& store, Random& random, const std::vector<Product>& products) const;
};

class RandomCardGiftGenerator : public Behaviour {
 public:
  Ref<Text> CardResultShowText;
  Ref<Image> CardResultIcon;  // optional: shows the picture of the gift
  std::vector<Ref<GameObject>> Buttons;
  bool HideButtonsOnGiftGive = true;
  std::vector<RandomCardTier> Tiers;
  Ref<GameObject> Receiver;
  std::string Message;
  Ref<GameObject> DoneButton;

  void Start() override;
  // Bound to each card: a gift from the tier of the level being played.
  void GiveRandomGiftWithSelectedLevel();
  void GiveRandomGiftFromTier(int tier);
  // Bound to the done button: tells the receiver the player is done.
  void GiftMessage();
  int GetTotalTiersCount() const { return static_cast<int>(Tiers.size()); }

  // The tier of level `selected` of `total` among `tiers` (truncated in single precision, and
  // kept within the tiers).
  static int TierOf(int selected, int total, int tiers);
};

}  // namespace gw
