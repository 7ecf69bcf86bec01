#pragma once
// Audio through SDL2_mixer: one mixer channel per playing voice. Clips load on first play
// (files with Mix_LoadWAV, placeholder tones synthesised); pitch is made by resampling the
// clip once per pitch (SDL2_mixer has no pitch of its own). When no audio device opens, the
// backend stays silent and says so once in the log.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool IsOpen() const { return m_IsOpen; }

  VoiceId Play(const AudioClipInfo& clip, const AudioParams& params) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetParams(VoiceId voice, const AudioParams& params) override;
  bool IsPlaying(VoiceId voice) const override;
  void Tick(double realDelta) override;

private:
  struct Chunk {
    Mix_Chunk* chunk = nullptr;
    std::vector<std::int16_t> samples;  // owned sound data for synthesised or resampled chunks
  };
  Mix_Chunk* ChunkFor(const AudioClipInfo& clip, float pitch);
  Mix_Chunk* Resampled(const std::string& key, const Mix_Chunk& source, float pitch);
  int ChannelOf(VoiceId voice) const;

  bool m_IsOpen = false;
  int m_Frequency = 44100;
  int m_Channels = 2;
  std::map<std::string, std::unique_ptr<Chunk>> m_Chunks;  // by clip name and pitch
  std::vector<std::uint32_t> m_Generation;                 // per mixer channel
};

}  // namespace engine
