/*
 * Plays clips on a fixed set of mixer channels and hands out voice handles that expire when their
 * channel is reused. Play looks up or builds the sound data for the clip and pitch, starts it on a
 * free channel and packs channel and play count into the handle. The other voice calls decode that
 * handle first and do nothing when it is out of date. Sound data stays cached until the backend is
 * destroyed, and without a usable device Play returns None.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kMixerChannels = 64;

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("No audio device; sound is off: ") + Mix_GetError());
    return;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&m_Frequency, &format, &m_Channels);
  // The tones and the resampler read and write 16-bit samples directly, so a device opened in
  // another format cannot be used. It is closed here because the destructor closes only when
  // m_IsOpen is set.
  m_IsOpen = format == AUDIO_S16SYS;
  if (!m_IsOpen) {
    Log::Warning("Audio device format is not 16-bit; sound is off");
    Mix_CloseAudio();
    return;
  }
  Mix_AllocateChannels(kMixerChannels);
  // Play raises a channel's count before it makes a handle, so the first handle on a channel
  // carries generation 1.
  m_Generation.assign(kMixerChannels, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
  if (m_IsOpen) {
    // Channels stop first, since the mixer may still be reading the samples that the chunks point
    // to. The chunks then go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : m_Chunks) Mix_FreeChunk(chunk->chunk);
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Makes a copy that plays faster or slower by stepping through the source at `pitch` frames per
// output frame, and stores it under `key`. At pitch 2, 1000 frames become 500.
Mix_Chunk* SdlAudioBackend::Resampled(const std::string& key, const Mix_Chunk& source,
                                      float pitch) {
  const auto* in = reinterpret_cast<const std::int16_t*>(source.abuf);
  // The length is in bytes; a frame is one sample for each channel, so 4000 bytes of stereo are
  // 1000 frames.
  const std::size_t frames =
      source.alen / sizeof(std::int16_t) / static_cast<std::size_t>(m_Channels);
  const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
  auto chunk = std::make_unique<Chunk>();
  chunk->samples.resize(outFrames * static_cast<std::size_t>(m_Channels));
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double at = static_cast<double>(f) * pitch;
    // Linear interpolation between two neighbouring frames: at pitch 1.5, output frame 3 reads
    // position 4.5, half of frame 4 and half of frame 5. Both indices stop at the last frame so
    // that the end does not read past the buffer.
    const auto i0 = std::min(static_cast<std::size_t>(at), frames - 1);
    const std::size_t i1 = std::min(i0 + 1, frames - 1);
    const double blend = at - static_cast<double>(i0);
    for (int c = 0; c < m_Channels; ++c) {
      const auto ch = static_cast<std::size_t>(c);
      const double v = in[i0 * static_cast<std::size_t>(m_Channels) + ch] * (1.0 - blend) +
                       in[i1 * static_cast<std::size_t>(m_Channels) + ch] * blend;
      chunk->samples[f * static_cast<std::size_t>(m_Channels) + ch] = static_cast<std::int16_t>(v);
    }
  }
  // The mixer chunk points into `samples` without copying, so that vector must not be resized
  // afterwards and must live as long as the chunk. Moving the owning pointer into the map leaves
  // the buffer where it is.
  chunk->chunk =
      Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk->samples.data()),
                        static_cast<Uint32>(chunk->samples.size() * sizeof(std::int16_t)));
  Mix_Chunk* result = chunk->chunk;
  m_Chunks.emplace(key, std::move(chunk));
  return result;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipInfo& clip, float pitch) {
  const std::string key = clip.name + "@1";
  auto it = m_Chunks.find(key);
  if (it == m_Chunks.end()) {
    auto chunk = std::make_unique<Chunk>();
    if (!clip.file.empty()) {
      chunk->chunk = Mix_LoadWAV(clip.file.c_str());
      // The entry is stored even with a null chunk, so a broken file is tried and reported once,
      // and later plays return null at once.
      if (!chunk->chunk) Log::Warning("Audio clip could not be loaded: \"" + clip.name + "\"");
    } else {
      // A placeholder tone: a sine with a short fade at both ends so that it does not click.
      const auto frames = static_cast<std::size_t>(std::max(clip.lengthSeconds, 0.01f) *
                                                   static_cast<float>(m_Frequency));
      chunk->samples.resize(frames * static_cast<std::size_t>(m_Channels));
      const double fade = 0.01 * m_Frequency;
      for (std::size_t f = 0; f < frames; ++f) {
        // The envelope rises over the first 10 ms and falls over the last: at 44100 Hz the fade is
        // 441 frames, so frame 220 has about half volume.
        const double envelope =
            std::min({1.0, static_cast<double>(f) / fade, static_cast<double>(frames - f) / fade});
        const double v =
            std::sin(2.0 * std::numbers::pi * clip.toneHz * static_cast<double>(f) / m_Frequency);
        for (int c = 0; c < m_Channels; ++c) {
          chunk->samples[f * static_cast<std::size_t>(m_Channels) + static_cast<std::size_t>(c)] =
              static_cast<std::int16_t>(v * envelope * 8000.0);
        }
      }
      chunk->chunk =
          Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk->samples.data()),
                            static_cast<Uint32>(chunk->samples.size() * sizeof(std::int16_t)));
    }
    it = m_Chunks.emplace(key, std::move(chunk)).first;
  }
  Mix_Chunk* base = it->second->chunk;
  // A pitch within 0.01 of normal uses the base clip, as does zero or a negative pitch, which
  // cannot be a step through the samples.
  if (!base || std::abs(pitch - 1.0f) < 0.01f || pitch <= 0.0f) return base;
  // Steps of 0.05 limit how many copies a varying pitch can create: 1.13 becomes 1.15 and shares
  // its copy with 1.16.
  const float rounded = std::round(pitch * 20.0f) / 20.0f;
  const std::string pitchedKey = clip.name + "@" + std::to_string(rounded);
  if (const auto pitched = m_Chunks.find(pitchedKey); pitched != m_Chunks.end())
    return pitched->second->chunk;
  return Resampled(pitchedKey, *base, rounded);
}

// Undoes the packing done in Play and returns -1 when the channel has since started another voice.
// Value 198 gives 197, so channel 197 % 64 = 5 and generation 197 / 64 = 3.
int SdlAudioBackend::ChannelOf(VoiceId voice) const {
  const auto value = static_cast<std::uint32_t>(voice);
  if (!m_IsOpen || value == 0) return -1;
  const int channel = static_cast<int>((value - 1) % kMixerChannels);
  return m_Generation[static_cast<std::size_t>(channel)] == (value - 1) / kMixerChannels ? channel
                                                                                         : -1;
}

VoiceId SdlAudioBackend::Play(const AudioClipInfo& clip, const AudioParams& params) {
  if (!m_IsOpen) return VoiceId::None;
  Mix_Chunk* chunk = ChunkFor(clip, params.pitch);
  if (!chunk) return VoiceId::None;
  // Channel -1 lets the mixer pick a free one; when all are busy it returns -1 and the new sound
  // is dropped instead of cutting off another.
  const int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
  if (channel < 0 || channel >= kMixerChannels) return VoiceId::None;
  // Set for every play, because a channel keeps the volume of the voice that used it before.
  Mix_Volume(channel,
             static_cast<int>(std::lround(std::clamp(params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  const std::uint32_t generation = ++m_Generation[static_cast<std::size_t>(channel)];
  // The third play on channel 5 gives 3 * 64 + 5 + 1 = 198. The added 1 keeps channel 0 apart from
  // the None value in the encoding.
  return static_cast<VoiceId>(generation * kMixerChannels + static_cast<std::uint32_t>(channel) +
                              1);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::Pause(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::SetParams(VoiceId voice, const AudioParams& params) {
  // Pitch and loop take effect at the next play; volume at once.
  if (const int channel = ChannelOf(voice); channel >= 0) {
    Mix_Volume(channel, static_cast<int>(
                            std::lround(std::clamp(params.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  // The mixer counts a paused channel as playing, so pause is checked separately. A voice that has
  // ended still decodes until its channel is reused, hence the question to the mixer.
  return channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

void SdlAudioBackend::Tick(double /*realDelta*/) {}

}  // namespace engine
