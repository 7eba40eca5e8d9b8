#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/timing/Time.h"

namespace klonkeroo {
namespace {

// Its own small generator: an effect must not shift the game's random sequence, which scenario
// runs rely on being reproducible.
float NextUnit(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(state & 0xffffffu) / static_cast<float>(0x1000000);
}

}  // namespace

void ParticleSystem::Play() {
  _isPlaying = true;
  ++_playCount;
  _particles.clear();
  const Vector3 origin = GetGameObject().GetTransform().Position();
  const int count = std::max(0, Count);
  _particles.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Uniform over the sphere, at 50..100 % of the launch speed.
    const float z = NextUnit(_seed) * 2.0f - 1.0f;
    const float angle = NextUnit(_seed) * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vector3 direction{r * std::cos(angle), z, r * std::sin(angle)};
    const float speed = Speed * (0.5f + 0.5f * NextUnit(_seed));
    _particles.push_back({origin, direction * speed, 0.0f});
  }
}

void ParticleSystem::Stop() {
  _isPlaying = false;
  _particles.clear();
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  const float t = Lifetime > 0.0f ? std::clamp(particle.Age / Lifetime, 0.0f, 1.0f) : 1.0f;
  return Color::Lerp(StartColor, EndColor, t);
}

// Every time the effect's object comes on, not only the first: a pooled effect is switched off
// after its lifetime and on again for the next blow.
void ParticleSystem::OnEnable() {
  if (PlayOnAwake) Play();
}

void ParticleSystem::Update() {
  if (_particles.empty()) return;
  const float dt = Time::DeltaTime();
  const Vector3 gravity = Vector3::Down() * (9.81f * GravityModifier);
  for (Particle& p : _particles) {
    p.Velocity += gravity * dt;
    p.Position += p.Velocity * dt;
    p.Age += dt;
  }
  std::erase_if(_particles, [this](const Particle& p) { return p.Age >= Lifetime; });
}

}  // namespace klonkeroo
