/*
 * Simulates playback by counting down each voice's remaining seconds in Tick, with no sound
 * output. Play adds to the history and usually creates a voice; stopped or finished voices are
 * erased, and calls with their ids then have no effect.
 */
#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId voice) {
  const auto it = std::find_if(m_Voices.begin(), m_Voices.end(),
                               [voice](const Voice& v) { return v.id == voice; });
  return it == m_Voices.end() ? nullptr : &*it;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::Find(VoiceId voice) const {
  return const_cast<RecordingAudioBackend*>(this)->Find(voice);
}

VoiceId RecordingAudioBackend::Play(const AudioClipInfo& clip, const AudioParams& params) {
  // Ids start at 1 because 0 is VoiceId::None.
  const auto id = static_cast<VoiceId>(m_NextId++);
  m_History.push_back({clip.name, m_Clock, params});
  // A clip of length 0 that does not loop is recorded and gets an id, but no voice.
  if (clip.lengthSeconds > 0.0f || params.loop) {
    m_Voices.push_back({id, clip.lengthSeconds, params, false});
  }
  return id;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  std::erase_if(m_Voices, [voice](const Voice& v) { return v.id == voice; });
}

void RecordingAudioBackend::Pause(VoiceId voice) {
  if (Voice* v = Find(voice)) v->isPaused = true;
}

void RecordingAudioBackend::Resume(VoiceId voice) {
  if (Voice* v = Find(voice)) v->isPaused = false;
}

void RecordingAudioBackend::SetParams(VoiceId voice, const AudioParams& params) {
  if (Voice* v = Find(voice)) v->params = params;
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->isPaused;
}

AudioParams RecordingAudioBackend::ParamsOf(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->params : AudioParams{};
}

void RecordingAudioBackend::Tick(double realDelta) {
  m_Clock += realDelta;
  for (Voice& v : m_Voices) {
    // With 2 seconds left at pitch 2, a tick of 0.5 leaves 1. The 0.01 floor makes voices with
    // zero or negative pitch still run out.
    if (!v.isPaused && !v.params.loop) v.remaining -= realDelta * std::max(v.params.pitch, 0.01f);
  }
  std::erase_if(m_Voices, [](const Voice& v) { return !v.params.loop && v.remaining <= 0.0; });
}

}  // namespace engine
