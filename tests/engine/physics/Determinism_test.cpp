// Replays: the same scene and inputs give the same poses and contacts, bit for bit.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace gw::test {
namespace {

// Folds every contact a run produces, then the final crate poses, into one 64-bit hash, so two
// replays can be compared with a single equality. Each counter on the zone and crates writes
// through a pointer to the same hash, which Replay sets right after adding the component. Mixing
// depends on order, so the same contacts heard in another order also change the result.
class ContactCounter : public Behaviour {
 public:
  uint64_t* hash = nullptr;
  void OnTriggerEnter(Collider& other) override { Mix(1, other); }
  void OnTriggerExit(Collider& other) override { Mix(2, other); }
  void OnCollisionEnter(Collision& c) override { Mix(3, *c.collider); }
  void Mix(uint64_t kind, const Collider& other) {
    for (char ch : other.Name()) *hash = (*hash ^ static_cast<uint8_t>(ch)) * 1099511628211ull;
    *hash = (*hash ^ kind) * 1099511628211ull;
  }
};

// Hashes the exact bits rather than the value, so a difference in the last place counts, and so
// does 0.0 against -0.0.
void MixFloat(uint64_t& h, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  h = (h ^ bits) * 1099511628211ull;
}

// A heap of crates dropped at random on a ramp, a sensor zone, and a kinematic blade the
// script sweeps through them.
uint64_t Replay(uint64_t seed, int steps) {
  // Declared before the run so that it outlives it: the counters hold its address until the
  // objects are torn down.
  uint64_t hash = 1469598103934665603ull;
  gw::Run run(OneStepPerFrame(seed));
  MakeBox(run, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject& ramp = MakeBox(run, "Ramp", {4, 0, 0}, {6, 0.5f, 6});
  ramp.GetTransform().SetEulerAngles({0, 0, 15});
  GameObject& zone = MakeBox(run, "Zone", {-3, 1, 0}, {4, 2, 4}, true);
  zone.AddComponent<ContactCounter>().hash = &hash;
  std::vector<GameObject*> crates;
  for (int i = 0; i < 40; ++i) {
    Random& r = run.GetRandom();
    // Braced initialisers are evaluated left to right, which fixes the order of the random draws.
    // Plain function arguments would leave that order to the compiler.
    Vec3 p{r.Range(-6.0f, 6.0f), r.Range(2.0f, 8.0f), r.Range(-3.0f, 3.0f)};
    GameObject& crate = MakeBox(run, "Crate" + std::to_string(i), p, Vec3(r.Range(0.3f, 1.0f)));
    crate.GetTransform().SetEulerAngles({r.Range(0.0f, 90.0f), r.Range(0.0f, 90.0f), 0});
    MakeBody(crate, false);
    crate.AddComponent<ContactCounter>().hash = &hash;
    crates.push_back(&crate);
  }
  GameObject& blade = MakeBox(run, "Blade", {-8, 0.5f, 0}, {0.5f, 1, 6});
  Rigidbody& bladeBody = MakeBody(blade, true);
  for (int step = 0; step < steps; ++step) {
    // The crates get steps 0 to 100 to fall first. With 400 steps the blade then makes 299 moves
    // of 0.05, from x = -8 to about 6.95.
    if (step > 100) bladeBody.MovePosition(blade.GetTransform().Position() + Vec3(0.05f, 0, 0));
    run.Frame();
  }
  for (GameObject* crate : crates) {
    const Vec3 p = crate->GetTransform().Position();
    const Quat q = crate->GetTransform().Rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) MixFloat(hash, f);
  }
  return hash;
}

TEST(Determinism, TheSameSceneAndInputsReplayToTheSamePoses) {
  const uint64_t first = Replay(7, 400);
  EXPECT_EQ(Replay(7, 400), first);
  EXPECT_NE(Replay(8, 400), first);  // the hash does see the scene
}

}  // namespace
}  // namespace gw::test
