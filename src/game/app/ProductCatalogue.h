#pragma once
// The product catalogue of the gameplay settings as the rewards use it: a product by id, how
// many the player owns (saved under "ProductCount" + id), whether one more unit can still be
// given, and handing one unit over.

#include <vector>

#include "game/app/ZUNTGameplaySettings.h"

namespace gw {

class Prefs;

namespace ProductCatalogue {

// The product with that id, or nullptr.
const Product* Find(const std::vector<Product>& products, int id);
// How many the player owns (never below 0).
int Owned(Prefs& store, const Product& product);
// False for a product given only once that the player already owns.
bool CanGive(Prefs& store, const Product& product);
// Adds one unit (the product's amount, at least 1) to the player's count.
void GiveOne(Prefs& store, const Product& product);

}  // namespace ProductCatalogue

}  // namespace gw
