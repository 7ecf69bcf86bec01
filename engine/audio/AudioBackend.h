#pragma once
// Where audio sources send their sound: SDL2_mixer in the window, a recording in tests. A
// backend plays clips on voices; a voice is named by an id that reads as not playing once its
// clip has ended or was stopped.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace engine {

struct AudioParams {
  float volume = 1.0f;  // 0..1, mute already applied
  float pitch = 1.0f;
  bool loop = false;
};

enum class VoiceId : std::uint32_t { None = 0 };

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  virtual VoiceId Play(const AudioClipInfo& clip, const AudioParams& params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetParams(VoiceId voice, const AudioParams& params) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Once per frame with the real time that passed.
  virtual void Tick(double realDelta) = 0;
};

// Plays nothing and keeps a list of what would have played: tests assert on it. A voice plays
// for its clip's length divided by its pitch (clips of unknown length end at once), or until
// stopped when it loops; paused time does not count.
class RecordingAudioBackend final : public AudioBackend {
public:
  struct Played {
    std::string clip;
    double time = 0.0;  // backend clock at the start, seconds
    AudioParams params;
  };

  VoiceId Play(const AudioClipInfo& clip, const AudioParams& params) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetParams(VoiceId voice, const AudioParams& params) override;
  bool IsPlaying(VoiceId voice) const override;
  void Tick(double realDelta) override;

  const std::vector<Played>& History() const { return m_History; }
  void ClearHistory() { m_History.clear(); }
  // The parameters a voice plays with now (volume after mute, pitch, loop).
  AudioParams ParamsOf(VoiceId voice) const;

private:
  struct Voice {
    VoiceId id;
    double remaining = 0.0;  // seconds of sound left at pitch 1
    AudioParams params;
    bool isPaused = false;
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  std::vector<Played> m_History;
  std::vector<Voice> m_Voices;
  std::uint32_t m_NextId = 1;
  double m_Clock = 0.0;
};

}  // namespace engine
