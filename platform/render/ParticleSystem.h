#pragma once
// An effect (sparks, smoke, confetti): a burst of coloured quads thrown out from the object's
// position, each living for a while, falling and fading. Play starts a burst; the effect counts
// as playing from then until Stop.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/render/ParticleShape.h"

namespace klonkeroo {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    float Age = 0.0f;
    float Angle = 0.0f;     // radians in the view (confetti)
    float SpinRate = 0.0f;  // radians per second
    std::int32_t Hue = 0;   // which confetti colour
  };

  bool PlayOnAwake = false;
  klonkeroo::Color StartColor = klonkeroo::Color::White();
  // The colour a particle has at the end of its life (fade it out with alpha 0).
  klonkeroo::Color EndColor{1.0f, 1.0f, 1.0f, 0.0f};
  std::int32_t Count = 30;
  float Lifetime = 0.8f;  // seconds
  float Speed = 4.0f;     // metres per second at launch
  float Size = 0.15f;     // metres across
  float GravityModifier = 1.0f;
  // Seconds of its motion a particle is drawn along, as a streak `Size` wide (sparks); 0 draws
  // a square facing the camera.
  float Stretch = 0.0f;
  // Drawn as soft round blobs that fade to their rim (fire, smoke) rather than squares.
  bool Soft = false;
  ParticleShape Shape = ParticleShape::Square;
  // Air resistance: each second the speed loses this share of itself (about), so light
  // particles such as confetti drift down at a gentle terminal speed. 0: none.
  float Drag = 0.0f;
  // Most a particle turns per second (radians), each at a random rate up to it, either way.
  float Spin = 0.0f;

  // Starts the effect from its beginning, also when it is already playing.
  void Play();
  void Stop();
  bool IsPlaying() const { return _isPlaying; }
  // How many times the effect was started.
  int PlayCount() const { return _playCount; }

  const std::vector<Particle>& Particles() const { return _particles; }
  // A living particle's colour, from its age.
  // Confetti takes its strip's colour and fades with EndColor's alpha over the last third.
  klonkeroo::Color ColorOf(const Particle& particle) const;
  // How wide a tumbling strip shows, 0.15..1 of its width, as it flips edge on and back.
  static float FlipOf(const Particle& particle);

  void OnEnable() override;
  void Update() override;

 private:
  friend void RegisterRenderTypes();
  bool _isPlaying = false;
  int _playCount = 0;
  std::uint32_t _seed = 0x9e3779b9u;
  std::vector<Particle> _particles;
};

}  // namespace klonkeroo
