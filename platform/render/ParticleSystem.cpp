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

// Confetti colours: paper red, yellow, green, blue, pink and orange.
constexpr Color kConfetti[] = {{0.95f, 0.22f, 0.25f, 1.0f}, {1.0f, 0.85f, 0.15f, 1.0f},
                               {0.25f, 0.8f, 0.35f, 1.0f},  {0.2f, 0.55f, 1.0f, 1.0f},
                               {1.0f, 0.4f, 0.75f, 1.0f},   {1.0f, 0.55f, 0.1f, 1.0f}};
constexpr int kConfettiColours = static_cast<int>(sizeof(kConfetti) / sizeof(kConfetti[0]));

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
    Particle particle{origin, direction * speed, 0.0f};
    particle.Angle = NextUnit(_seed) * 6.2831853f;
    particle.SpinRate = Spin * (NextUnit(_seed) * 2.0f - 1.0f);
    particle.Hue =
        std::min(kConfettiColours - 1, static_cast<int>(NextUnit(_seed) * kConfettiColours));
    _particles.push_back(particle);
  }
}

void ParticleSystem::Stop() {
  _isPlaying = false;
  _particles.clear();
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  const float t = Lifetime > 0.0f ? std::clamp(particle.Age / Lifetime, 0.0f, 1.0f) : 1.0f;
  if (Shape == ParticleShape::Confetti) {
    Color paper = kConfetti[std::clamp(particle.Hue, 0, kConfettiColours - 1)];
    const float fade = std::clamp((t - 2.0f / 3.0f) * 3.0f, 0.0f, 1.0f);
    paper.a = 1.0f + (EndColor.a - 1.0f) * fade;
    return paper;
  }
  return Color::Lerp(StartColor, EndColor, t);
}

float ParticleSystem::FlipOf(const Particle& particle) {
  // The flip turns faster than the spin, so strips do not all show their face at once.
  return std::max(0.15f, std::abs(std::cos(particle.Angle * 1.7f)));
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
  // Implicit, so a large drag or a long frame slows a particle down without turning it round.
  const float keep = 1.0f / (1.0f + std::max(0.0f, Drag) * dt);
  for (Particle& p : _particles) {
    p.Velocity = (p.Velocity + gravity * dt) * keep;
    p.Position += p.Velocity * dt;
    p.Angle += p.SpinRate * dt;
    p.Age += dt;
  }
  std::erase_if(_particles, [this](const Particle& p) { return p.Age >= Lifetime; });
}

}  // namespace klonkeroo
