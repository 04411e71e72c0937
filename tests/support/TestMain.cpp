/*
 * Registers the game's types once, before any test runs.
 */
#include <gtest/gtest.h>

#include "game/GameTypes.h"

int main(int argc, char** argv) {
  gw::RegisterAllTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
