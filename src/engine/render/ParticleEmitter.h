#pragma once
// Particles for dust, sprays and blasts: state only, so a run plays the same with or without
// a window; the window draws them as soft round sprites facing the camera.
//
// While its object is active the emitter sends out `rate` particles a second (while
// `emitting`), and `burst` at once each time it is switched on. A particle starts inside the
// box `area` (half sizes, local to the object), flies off along `direction` (local) give or
// take `spread` (0: straight along it, 1: anywhere around it) at `speed` to half of that,
// falls with `gravity` (world), slows with `drag`, grows from `startSize` to `endSize` and
// fades from `startColor` to `endColor` over `lifetime`. Particles live in world space: a
// moving emitter leaves its trail behind. Switched off, it drops what it has.
//
// Its own generator, seeded by `seed` each time it is switched on, makes every particle: two
// runs of the same frames give the same particles, and the run's own random numbers are left
// alone.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"

namespace gw {

struct Particle {
  Vec3 position{0, 0, 0};  // world
  Vec3 velocity{0, 0, 0};  // world, metres per second
  float age = 0;           // seconds
  float lifetime = 1;      // seconds
};

class ParticleEmitter : public Behaviour {
 public:
  bool emitting = true;
  float rate = 10;  // particles per second
  int burst = 0;    // particles at once on each switch-on
  float lifetime = 1.5f;
  float speed = 2;
  Vec3 direction{0, 1, 0};
  float spread = 0.3f;
  Vec3 area{0, 0, 0};
  Vec3 gravity{0, 0, 0};
  float drag = 0;  // per second
  float startSize = 0.3f, endSize = 1.0f;
  Color startColor{0.8f, 0.75f, 0.65f, 0.8f};
  Color endColor{0.8f, 0.75f, 0.65f, 0};
  int maxParticles = 200;
  int seed = 1;

  const std::vector<Particle>& Particles() const { return particles_; }
  // A particle's size and colour at its age.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  // Sends out `count` particles now (fewer when the emitter is full).
  void Emit(int count);
  void Clear();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Moves the particles on by `seconds` and emits what the rate gives for that time.
  void Step(float seconds);

 private:
  std::vector<Particle> particles_;
  Random random_;
  float owed_ = 0;      // particles due from the rate, not yet sent
  int listIndex_ = -1;  // in the run's LiveList<ParticleEmitter>
};

}  // namespace gw
