#pragma once

namespace gw {

class Registry;

// Registers the settings, sound and guidance-text components and their records.
void RegisterProfileTypes(Registry& r);
// The daily reward, gift cards, coin and diamond counters and the video offer
// (RewardTypes.cpp); RegisterProfileTypes calls it.
void RegisterRewardTypes(Registry& r);

}  // namespace gw
