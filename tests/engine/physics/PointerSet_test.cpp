// The flat pointer set the contact reader keeps a step's manifolds in.

#include "engine/physics/PointerSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace gw::test {
namespace {

TEST(PointerSet, HoldsWhatWasPutInThroughGrowthAndNothingAfterClear) {
  std::vector<int> items(1000);
  PointerSet set;
  for (int i = 0; i < 1000; i += 2) set.Insert(&items[i]);
  set.Insert(&items[0]);  // twice: still one entry
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(set.Contains(&items[i]), i % 2 == 0) << i;
  set.Clear();
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(set.Contains(&items[i])) << i;
  set.Insert(&items[7]);
  EXPECT_TRUE(set.Contains(&items[7]));
  EXPECT_FALSE(set.Contains(&items[8]));
  // A small fill of the grown table, cleared again: the clear reaches every slot it used.
  for (int i = 1; i < 40; i += 3) set.Insert(&items[i]);
  set.Clear();
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(set.Contains(&items[i])) << i;
}

}  // namespace
}  // namespace gw::test
