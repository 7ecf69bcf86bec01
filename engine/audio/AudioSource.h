#pragma once
// Plays one clip at a time on its object: volume, pitch, loop and mute can change while it
// plays; Pause keeps the place, Stop ends it. A source whose clip name is unknown plays nothing.
// Playing again restarts the clip.

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
public:
  const std::string& Clip() const { return m_Clip; }
  // By clip name; an unknown name is kept (and plays nothing) so the source reads as set.
  void SetClip(std::string clipName) { m_Clip = std::move(clipName); }
  bool HasClip() const { return !m_Clip.empty(); }

  float Volume() const { return m_Params.volume; }
  void SetVolume(float volume);
  float Pitch() const { return m_Params.pitch; }
  void SetPitch(float pitch);
  bool IsLooping() const { return m_Params.loop; }
  void SetLoop(bool loop);
  bool IsMuted() const { return m_IsMuted; }
  void SetMute(bool mute);
  bool PlaysOnAwake() const { return m_PlaysOnAwake; }
  void SetPlayOnAwake(bool value) { m_PlaysOnAwake = value; }

  void Play();
  void Stop();
  void Pause();
  // Continues a paused clip; does nothing for a stopped one.
  void UnPause();
  bool IsPlaying() const;
  bool IsPaused() const { return m_IsPaused; }

protected:
  void Start() override;
  void OnDestroy() override;

private:
  AudioParams EffectiveParams() const;
  void PushParams();

  std::string m_Clip;
  AudioParams m_Params;
  bool m_IsMuted = false;
  bool m_PlaysOnAwake = false;
  bool m_IsPaused = false;
  VoiceId m_Voice = VoiceId::None;
};

}  // namespace engine
