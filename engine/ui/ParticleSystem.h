#pragma once
// Simple particles on a UI element: bursts and a steady emission of sprites that fly out from
// the element's pivot in a cone, fall under gravity, and shrink and fade over their life. The
// system is "alive" while it emits or any particle lives; effects wait for IsAlive() to turn
// false before they tidy up. Random numbers come from the system's own seed, so a run repeats.

#include <random>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ParticleSettings {
  float duration = 1.0f;  // seconds of emission per cycle
  bool loop = false;
  bool playOnAwake = true;  // at the component's Start
  float lifetime = 1.0f;
  float startSpeedMin = 100.0f;
  float startSpeedMax = 300.0f;
  float startSize = 24.0f;
  float endSize = 0.0f;
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0.0f);
  float emissionRate = 0.0f;  // particles per second over the duration
  int burstCount = 30;        // particles at the start of each cycle
  float gravity = -600.0f;    // units per second squared along y
  float directionDegrees = 90.0f;
  float spreadDegrees = 360.0f;
  int maxParticles = 500;
  unsigned seed = 1;
};

class ParticleSystem final : public Graphic {
public:
  // One living particle, in the system's local space (its origin is the element's pivot).
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
  };

  ParticleSettings settings;
  SpritePtr sprite;

  void Play();
  // Stops emitting; with `clear` the living particles go too.
  void Stop(bool clear = false);
  void Clear() { m_Particles.clear(); }
  bool IsEmitting() const { return m_IsEmitting; }
  bool IsAlive() const { return m_IsEmitting || !m_Particles.empty(); }
  std::size_t ParticleCount() const { return m_Particles.size(); }
  // The living particles, for effects that steer them (an attractor pulls them to a point).
  std::vector<Particle>& Particles() { return m_Particles; }

  // The animation step of a frame (the presentation calls it for every live system).
  void Simulate(float delta);
  void Populate(const DrawContext& context) override;

protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void Emit(int count);

  std::vector<Particle> m_Particles;
  std::minstd_rand m_Random;
  bool m_IsEmitting = false;
  float m_CycleTime = 0.0f;
  float m_EmitCarry = 0.0f;  // fractional particles owed by the emission rate
};

}  // namespace engine
