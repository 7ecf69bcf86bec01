#pragma once
// Pulls the particles of one emitter to a destination point: after a share of each particle's
// lifetime it slows the particle and draws it in, and kills it once it is within the
// destination radius. The first arrival of a play raises the arrival event once and drops its
// listeners; listeners still waiting when the play ends (or the attractor is disabled) are
// raised then, so each listener fires exactly once per play. When the emitter has nothing left
// alive the attractor sets its all-ended flag, disables itself and hides the emitter and the
// overlay. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UIParticleAttractor final : public Component {
public:
  // No play shows more particles than this.
  static constexpr int kMaxParticles = 30;

  // Scene settings. The destination is in the emitter's local space.
  Ref<ParticleSystem> particleSystem;
  Ref<GameObject> overlay;  // optional: shown while the particles fly
  Vector2 destination;
  float destinationRadius = 24.0f;
  float delayRate = 0.3f;  // share of a particle's lifetime before the pull starts
  float pullRate = 12.0f;  // share of the remaining distance closed per second

  // Shows the emitter and the overlay and emits at most min(count, kMaxParticles) particles.
  void Play(int count);
  UiEvent<>& OnAttracted() { return m_OnAttracted; }
  bool IsAllEnded() const { return m_IsAllEnded; }

protected:
  void Update() override;
  void OnDisable() override;

private:
  void RaiseArrival();
  void End();

  UiEvent<> m_OnAttracted;
  bool m_IsAllEnded = false;
  bool m_IsPlaying = false;
};

}  // namespace engine
