/*
 * Flies one burst of particles into a destination point and then puts its objects away. Play sets
 * the flags and starts the emitter, Update pulls and removes particles each frame, and End hides
 * what Play showed. A first hit, the end of the play and disabling all go through RaiseArrival,
 * which empties the listener list, so a later one finds nobody left to call twice.
 */
#include "engine/ui/UIParticleAttractor.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void UIParticleAttractor::Play(int count) {
  GetGameObject().SetActive(true);
  SetEnabled(true);
  m_IsAllEnded = false;
  m_IsPlaying = true;
  ParticleSystem* emitter = particleSystem.Get();
  if (GameObject* shown = overlay.Get()) shown->SetActive(true);
  if (!emitter) return;  // nothing flies: the next frame ends the play
  emitter->settings.maxParticles = std::clamp(count, 0, kMaxParticles);
  emitter->GetGameObject().SetActive(true);
  emitter->Play();
}

void UIParticleAttractor::Update() {
  if (!m_IsPlaying) return;
  ParticleSystem* emitter = particleSystem.Get();
  if (!emitter) {
    End();
    return;
  }
  const float delta = Engine::Current().GetTime().DeltaTime();
  const float pullStart = emitter->settings.lifetime * delayRate;
  // The clamp stops a long frame from overshooting: at a pull rate of 12, a 0.05 s frame closes
  // 0.6 of the gap, while 0.1 s would give 1.2 and is cut to 1.
  const float share = std::clamp(pullRate * delta, 0.0f, 1.0f);
  const float radiusSquared = destinationRadius * destinationRadius;
  bool arrived = false;
  std::erase_if(emitter->Particles(), [&](ParticleSystem::Particle& particle) {
    if (particle.age >= pullStart) {
      particle.velocity = particle.velocity * 0.5f;
      particle.position += (destination - particle.position) * share;
    }
    const Vector2 offset = destination - particle.position;
    if (offset.x * offset.x + offset.y * offset.y > radiusSquared) return false;
    arrived = true;
    return true;
  });
  if (arrived) RaiseArrival();
  if (!emitter->IsAlive()) End();
}

void UIParticleAttractor::OnDisable() { RaiseArrival(); }

void UIParticleAttractor::RaiseArrival() {
  if (m_OnAttracted.ListenerCount() == 0) return;
  // Copied and cleared before the call, so a listener added during it stays for the next arrival.
  const UiEvent<> listeners = m_OnAttracted;
  m_OnAttracted.RemoveAllListeners();
  listeners.Invoke();
}

void UIParticleAttractor::End() {
  m_IsPlaying = false;
  m_IsAllEnded = true;
  RaiseArrival();
  if (ParticleSystem* emitter = particleSystem.Get()) emitter->GetGameObject().SetActive(false);
  if (GameObject* shown = overlay.Get()) shown->SetActive(false);
  SetEnabled(false);
}

}  // namespace engine
