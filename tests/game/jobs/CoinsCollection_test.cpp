// The coin pick-ups: each coin the collecting vehicle meets is worth 10 to the lesson's score,
// once.

#include "game/jobs/CoinsCollection.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/jobs/JobFixture.h"

namespace gw::test {
namespace {

class Coins : public JobTest {};

TEST_F(Coins, EachCoinDrivenThroughPaysTenOnceAndOnlyCoinsPay) {
  AddController<FakeLessonController>();
  GameObject& vehicle = Volume("Excavator", 0, {-10, 0, 0});
  auto& sound = vehicle.AddComponent<AudioSource>();
  sound.clip = "Coin";
  vehicle.AddComponent<CoinsCollection>().CoinCollect = &sound;
  GameObject* coins[2];
  for (int i = 0; i < 2; ++i) {
    coins[i] = &W().CreateGameObject("Coin");
    coins[i]->SetTag("CoinsCollect");
    coins[i]->GetTransform().SetPosition({i * 4.f, 0, 0});
    coins[i]->AddComponent<BoxCollider>().SetIsTrigger(true);
  }
  GameObject& rock = W().CreateGameObject("Rock");
  rock.SetTag("EnvCol");
  rock.GetTransform().SetPosition({2, 0, 0});
  rock.AddComponent<BoxCollider>();
  Frames(1);
  // There and back again over both coins and the rock.
  for (int step = 0; step <= 60; ++step) {
    const float x = step <= 30 ? -10 + step * 0.6f : 8 - (step - 30) * 0.6f;
    vehicle.GetTransform().SetPosition({x, 0, 0});
    Frames(1);
  }
  EXPECT_EQ(Heard().Count("IncreamentScore: 10"), 2);
  EXPECT_EQ(Heard().calls.size(), 2u);
  EXPECT_FALSE(coins[0]->ActiveSelf());
  EXPECT_FALSE(coins[1]->ActiveSelf());
  EXPECT_TRUE(rock.ActiveSelf());
  EXPECT_EQ(sound.PlayCount(), 2);
}

}  // namespace
}  // namespace gw::test
