/*
 * Drives one backend voice per source and holds the pointer to the current AudioSystem. Setters
 * store their value first and then push it to the voice, so settings made before Play or without
 * an audio system still apply to the next Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

AudioSystem* g_Current = nullptr;  // the static holder: the running engine's audio

}  // namespace

AudioSystem::AudioSystem(AudioBackend& backend, const Assets& assets)
    : m_Backend(backend), m_Assets(assets) {
  // The newest system becomes current, replacing any earlier one.
  g_Current = this;
}

AudioSystem::~AudioSystem() {
  // The check keeps an older system's destruction from clearing a newer one.
  if (g_Current == this) g_Current = nullptr;
}

// Requires a current system; callers check HasCurrent first.
AudioSystem& AudioSystem::Current() { return *g_Current; }
bool AudioSystem::HasCurrent() { return g_Current != nullptr; }

AudioParams AudioSource::EffectiveParams() const {
  AudioParams params = m_Params;
  // Only the copy is silenced, so unmuting brings back the stored volume.
  if (m_IsMuted) params.volume = 0.0f;
  return params;
}

void AudioSource::PushParams() {
  if (m_Voice != VoiceId::None && AudioSystem::HasCurrent()) {
    AudioSystem::Current().Backend().SetParams(m_Voice, EffectiveParams());
  }
}

void AudioSource::SetVolume(float volume) {
  m_Params.volume = std::clamp(volume, 0.0f, 1.0f);
  PushParams();
}

void AudioSource::SetPitch(float pitch) {
  m_Params.pitch = pitch;
  PushParams();
}

void AudioSource::SetLoop(bool loop) {
  m_Params.loop = loop;
  PushParams();
}

void AudioSource::SetMute(bool mute) {
  m_IsMuted = mute;
  PushParams();
}

void AudioSource::Play() {
  if (!AudioSystem::HasCurrent() || m_Clip.empty()) return;
  AudioSystem& audio = AudioSystem::Current();
  audio.Backend().Stop(m_Voice);
  // Cleared before the lookup, so an unknown clip leaves the source without a voice rather than
  // with the stopped one.
  m_Voice = VoiceId::None;
  m_IsPaused = false;
  if (const AudioClipInfo* clip = audio.FindClip(m_Clip))
    m_Voice = audio.Backend().Play(*clip, EffectiveParams());
}

void AudioSource::Stop() {
  if (AudioSystem::HasCurrent()) AudioSystem::Current().Backend().Stop(m_Voice);
  m_Voice = VoiceId::None;
  m_IsPaused = false;
}

void AudioSource::Pause() {
  // A source already paused does not count as playing, so a second Pause does nothing.
  if (!IsPlaying()) return;
  AudioSystem::Current().Backend().Pause(m_Voice);
  m_IsPaused = true;
}

void AudioSource::UnPause() {
  if (!m_IsPaused || !AudioSystem::HasCurrent()) return;
  AudioSystem::Current().Backend().Resume(m_Voice);
  m_IsPaused = false;
}

bool AudioSource::IsPlaying() const {
  return m_Voice != VoiceId::None && !m_IsPaused && AudioSystem::HasCurrent() &&
         AudioSystem::Current().Backend().IsPlaying(m_Voice);
}

void AudioSource::Start() {
  if (m_PlaysOnAwake) Play();
}

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
