/*
 * Finds products and keeps the player's counts in the saved store, with giving and checking both
 * based on the clamped count from Owned.
 */
#include "game/app/ProductCatalogue.h"

#include <algorithm>

#include "engine/platform/Prefs.h"
#include "game/app/PrefsKeys.h"

namespace gw::ProductCatalogue {

const Product* Find(const std::vector<Product>& products, int id) {
  for (const Product& p : products)
    if (p.Id == id) return &p;
  return nullptr;
}

int Owned(Prefs& store, const Product& product) {
  return std::max(0, store.GetInt(keys::ProductCount(product.Id)));
}

bool CanGive(Prefs& store, const Product& product) {
  return !product.OnlyOnce || Owned(store, product) == 0;
}

// Does not ask CanGive, so the caller must. With 3 owned and Amount 0, the stored count becomes 4.
void GiveOne(Prefs& store, const Product& product) {
  store.SetInt(keys::ProductCount(product.Id),
               SaturatingAdd(Owned(store, product), std::max(1, product.Amount)));
}

}  // namespace gw::ProductCatalogue
