/*
 * Steps an engine on virtual time: each frame advances the backend's clock, then ticks the engine
 * by the same `dt`.
 */
#include "engine/testing/Headless.h"

namespace engine::testing {

Headless::Headless() : Headless(std::make_unique<MemorySettingsStore>()) {}

Headless::Headless(std::unique_ptr<SettingsStore> settings) {
  auto backend = std::make_unique<HeadlessBackend>();
  // Taken before the move on the next line leaves `backend` null.
  m_Backend = backend.get();
  m_Engine = std::make_unique<engine::Engine>(std::move(backend), std::move(settings));
}

Headless::~Headless() = default;

void Headless::RunFrames(int count, double dt) {
  for (int i = 0; i < count; ++i) {
    m_Backend->Advance(dt);
    m_Engine->Tick(dt);
  }
}

bool Headless::RunUntil(const std::function<bool()>& predicate, int maxFrames, double dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    RunFrames(1, dt);
  }
  // Catches a predicate that the last frame made true.
  return predicate();
}

}  // namespace engine::testing
