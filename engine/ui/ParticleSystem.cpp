/*
 * Runs a small particle simulation and draws each particle as a square quad. While enabled, the
 * component is registered with the presentation, whose animation step calls Simulate to age, move
 * and remove particles and then to emit new ones; Populate later reads the same list. Play
 * restarts the emission cycle and fires its burst at once.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/RenderDevice.h"
#include "engine/ui/Presentation.h"

namespace engine {

void ParticleSystem::Awake() {
  Graphic::Awake();
  SetRaycastTarget(false);  // particles never catch taps
}

void ParticleSystem::Start() {
  // At Start rather than Awake, so that the settings made after AddComponent count.
  m_Random.seed(settings.seed);
  if (settings.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  if (Presentation::HasCurrent()) Presentation::Current().Register(*this);
}

void ParticleSystem::OnDisable() {
  if (Presentation::HasCurrent()) Presentation::Current().Unregister(*this);
}

void ParticleSystem::Play() {
  m_IsEmitting = true;
  m_CycleTime = 0.0f;
  m_EmitCarry = 0.0f;
  Emit(settings.burstCount);
}

void ParticleSystem::Stop(bool clear) {
  m_IsEmitting = false;
  if (clear) m_Particles.clear();
}

void ParticleSystem::Emit(int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Particles beyond the maximum are dropped, not owed to a later frame.
  for (int i = 0; i < count && m_Particles.size() < static_cast<std::size_t>(settings.maxParticles);
       ++i) {
    // The spread is centred on the direction: 90 degrees with a spread of 60 gives angles from 60
    // to 120.
    const float angle =
        (settings.directionDegrees + (unit(m_Random) - 0.5f) * settings.spreadDegrees) *
        std::numbers::pi_v<float> / 180.0f;
    const float speed =
        settings.startSpeedMin + (settings.startSpeedMax - settings.startSpeedMin) * unit(m_Random);
    m_Particles.push_back({{}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0.0f});
  }
}

void ParticleSystem::Simulate(float delta) {
  if (delta <= 0.0f) return;
  for (Particle& p : m_Particles) {
    p.age += delta;
    // The velocity changes before the position uses it: with gravity -600 and a step of 0.1, this
    // step already moves with the 60 units per second lost.
    p.velocity.y += settings.gravity * delta;
    p.position += p.velocity * delta;
  }
  // Expired particles go before the emission below, which makes room under the maximum.
  std::erase_if(m_Particles, [this](const Particle& p) { return p.age >= settings.lifetime; });
  if (!m_IsEmitting) return;
  m_CycleTime += delta;
  m_EmitCarry += settings.emissionRate * delta;
  // The fraction is carried over: 25 per second at steps of 0.1 owes 2.5, emits 2, and emits 3 in
  // the next step.
  const int owed = static_cast<int>(m_EmitCarry);
  m_EmitCarry -= static_cast<float>(owed);
  Emit(owed);
  if (m_CycleTime >= settings.duration) {
    if (settings.loop) {
      // Keeps the overshoot, so a duration of 1 reached at 1.2 goes on from 0.2. The floor avoids
      // fmod by zero. A step that spans several cycles still fires one burst.
      m_CycleTime = std::fmod(m_CycleTime, std::max(settings.duration, 0.001f));
      Emit(settings.burstCount);
    } else {
      m_IsEmitting = false;
    }
  }
}

void ParticleSystem::Populate(const DrawContext& context) {
  if (m_Particles.empty()) return;
  SpriteFrame frame;
  if (sprite) frame = context.device.Resolve(*sprite);
  const float life = std::max(settings.lifetime, 0.001f);
  for (const Particle& p : m_Particles) {
    const float t = std::clamp(p.age / life, 0.0f, 1.0f);
    const float half = (settings.startSize + (settings.endSize - settings.startSize) * t) * 0.5f;
    if (half <= 0.0f) continue;
    const Color color = Color::Lerp(settings.startColor, settings.endColor, t) * DrawColor();
    const Vector2 corners[4] = {{p.position.x - half, p.position.y - half},
                                {p.position.x - half, p.position.y + half},
                                {p.position.x + half, p.position.y + half},
                                {p.position.x + half, p.position.y - half}};
    context.AddQuad(frame.texture, corners, frame.uv, color);
  }
}

}  // namespace engine
