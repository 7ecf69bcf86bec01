#pragma once
// The running engine's audio: the backend the sources play through, the clips by name, and
// the frame step that lets the backend count time. One is current at a time (a static holder
// like Engine::Current(), made by the presentation), so that audio sources find it.

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem {
public:
  AudioSystem(AudioBackend& backend, const Assets& assets);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Current();
  static bool HasCurrent();

  AudioBackend& Backend() { return m_Backend; }
  const Assets& GetAssets() const { return m_Assets; }
  // The clip of that name, or null (with a log line).
  const AudioClipInfo* FindClip(std::string_view name) const { return m_Assets.FindClip(name); }
  void Tick(double realDelta) { m_Backend.Tick(realDelta); }

private:
  AudioBackend& m_Backend;
  const Assets& m_Assets;
};

}  // namespace engine
