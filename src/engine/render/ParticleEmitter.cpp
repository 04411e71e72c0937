/*
 * Simulates particles on the CPU in world space. Update passes the frame time to Step, which ages
 * and moves the particles, drops the expired ones and then emits what the rate owes. Emit draws on
 * the emitter's own generator, so the order of the random calls decides how each particle looks.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LiveList.h"
#include "engine/core/Run.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace gw {

namespace {

float Fraction(const Particle& p) {
  // A lifetime of zero or less counts as fully aged, which avoids the division.
  return p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

float ParticleEmitter::SizeOf(const Particle& p) const {
  return Lerp(startSize, endSize, Fraction(p));
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  const float t = Fraction(p);
  return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
          Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
}

void ParticleEmitter::Emit(int count) {
  const Transform& at = GetTransform();
  const float length = glm::length(direction);
  const Vec3 ahead = length > 0 ? direction / length : vec3::Up;
  // The room left caps the count; at zero or below, the loop does not run.
  count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
  for (int i = 0; i < count; ++i) {
    Particle p;
    const Vec3 offset{random_.Range(-area.x, area.x), random_.Range(-area.y, area.y),
                      random_.Range(-area.z, area.z)};
    p.position = at.TransformPoint(offset);
    Vec3 heading = ahead + random_.InsideUnitSphere() * (2.0f * spread);
    // A wide spread can nearly cancel `ahead`, and a vector of almost no length cannot be
    // normalized.
    if (glm::length(heading) < 1e-4f) heading = ahead;
    p.velocity = at.TransformDirection(glm::normalize(heading)) * speed * random_.Range(0.5f, 1.0f);
    p.lifetime = lifetime * random_.Range(0.7f, 1.0f);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Clear() {
  particles_.clear();
  owed_ = 0;
}

void ParticleEmitter::OnEnable() {
  GetRun().Get<LiveList<ParticleEmitter>>().Add(*this, listIndex_);
  Clear();
  // Seeding must come before the burst, which already draws random numbers.
  random_.Seed(static_cast<uint64_t>(seed));
  if (burst > 0) Emit(burst);
}

void ParticleEmitter::OnDisable() {
  Clear();
  if (auto* list = GetRun().Find<LiveList<ParticleEmitter>>()) list->Remove(*this, listIndex_);
}

void ParticleEmitter::Update() { Step(GetWorld().GetTime().deltaTime); }

void ParticleEmitter::Step(float seconds) {
  if (seconds <= 0) return;
  // Exponential decay keeps the factor between 0 and 1 however long the step, so drag never
  // reverses a velocity.
  const float slow = std::exp(-std::max(drag, 0.0f) * seconds);
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity = (p.velocity + gravity * seconds) * slow;
    p.position += p.velocity * seconds;
  }
  // Expired particles go before emission, making room under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting || rate <= 0) return;
  owed_ += rate * seconds;
  // Sends whole particles and carries the fraction over: rate 10 for 0.25 s owes 2.5, so 2 go now
  // and 0.5 waits.
  const int due = static_cast<int>(owed_);
  owed_ -= static_cast<float>(due);
  Emit(due);
}

}  // namespace gw
