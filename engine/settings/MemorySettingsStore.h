#pragma once
// MemorySettingsStore: a settings store that lives only in memory (tests, headless runs).

#include "engine/settings/MapSettingsStore.h"

namespace engine {

// Flush keeps nothing; it only counts, so that tests can see that the game flushed.
class MemorySettingsStore final : public MapSettingsStore {
public:
  void Flush() override { ++m_FlushCount; }
  int FlushCount() const { return m_FlushCount; }

private:
  int m_FlushCount = 0;
};

}  // namespace engine
