/*
 * Routes static play, stop, volume and mute calls to audio sources that hang under one manager
 * object. A call passes through Get(), which finds or makes the manager, and then through
 * BgmSource, SeList or VoiceList, which build their sources on first use. Effects and voices are
 * then picked from their list by clip name. The static SoundState shares the cached manager and
 * the loaded pool between calls. Awake caches the manager and then applies the stored settings,
 * which already builds the channels.
 */
#include "foundation/sound/SoundManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/tasks/Awaitables.h"
#include "foundation/data/StoredSetting.h"
#include "foundation/sound/SoundPool.h"
#include "foundation/util/StaticHolder.h"

namespace {

using SourceList = std::vector<engine::Ref<engine::AudioSource>>;

// The live manager and the loaded pool: the sound system's static holder.
struct SoundState {
  engine::Ref<SoundManager> instance;
  // Empty until the first Pool() call. A load that finds no asset still fills it with an empty
  // pool, so the load is not repeated until Reset.
  std::optional<SoundPool> pool;
};

StaticHolder<SoundState>& Holder() {
  // A function-local static is constructed on the first call, so it does not depend on the
  // initialization order of other files' statics.
  static StaticHolder<SoundState> state;
  return state;
}

SoundState& State() { return Holder().Get(); }

bool HoldsClip(const engine::AudioSource& source, std::string_view name) {
  return source.HasClip() && source.Clip() == name;
}

// The first live source of the list whose clip has that name, or null.
engine::AudioSource* FirstWithClip(const SourceList& sources, std::string_view name) {
  for (const auto& ref : sources) {
    if (engine::AudioSource* source = ref.Get(); source && HoldsClip(*source, name)) {
      return source;
    }
  }
  return nullptr;
}

template <class Change>
void ForEachSource(const SourceList& sources, Change change) {
  for (const auto& ref : sources) {
    // Sources that no longer exist are skipped, so the change gets a live one each time.
    if (engine::AudioSource* source = ref.Get()) {
      change(*source);
    }
  }
}

float TimeScale() { return engine::Engine::Current().GetTime().TimeScale(); }

}  // namespace

// ---- Finding the manager ------------------------------------------------------------------

SoundManager& SoundManager::Get() {
  SoundState& state = State();
  // A manager that is already being destroyed counts as gone, and the search below runs instead.
  if (SoundManager* cached = state.instance.Get(); cached && !cached->IsDestroying()) {
    return *cached;
  }
  engine::World& world = engine::Engine::Current().GetWorld();
  SoundManager* manager = world.FindObjectOfType<SoundManager>();
  if (manager == nullptr) {
    engine::GameObject& object = world.CreateObject("SoundManager");
    manager = &object.AddComponent<SoundManager>();
  }
  manager->GetGameObject().KeepAcrossScenes();
  // Awake caches a manager too, but this also covers one found in the scene, whether or not its
  // Awake has run.
  state.instance = manager;
  return *manager;
}

const SoundPool& SoundManager::Pool() {
  SoundState& state = State();
  if (!state.pool) {
    state.pool = SoundPool::Load();
  }
  return *state.pool;
}

void SoundManager::Awake() {
  // Cached before the settings are applied: applying them reaches the channels through Get(),
  // which must find this manager rather than make another.
  SoundState& state = State();
  // A second manager does not displace a live cached one. The settings below then reach the cached
  // manager's channels, because the setters go through Get().
  if (SoundManager* cached = state.instance.Get(); cached == nullptr || cached->IsDestroying()) {
    state.instance = this;
  }
  Volume::Initialize();
  Mute::Initialize();
}

// Clears the holder only. A manager object still in the world is found again by the next Get().
void SoundManager::Reset() { Holder().Reset(); }

// ---- Channels -----------------------------------------------------------------------------

engine::AudioSource& SoundManager::BgmSource() {
  if (engine::AudioSource* source = _bgmSource.Get()) {
    return *source;
  }
  engine::GameObject& child = GetWorld().CreateObject("Bgm", &GetGameObject());
  auto& source = child.AddComponent<engine::AudioSource>();
  source.SetLoop(true);
  source.SetPlayOnAwake(false);
  _bgmSource = source;
  return source;
}

const SourceList& SoundManager::BuildChannel(SourceList& sources,
                                             engine::Ref<engine::GameObject>& parent,
                                             const char* parentName,
                                             const std::vector<std::string>& clips) {
  // A filled list means the channel is built, and returning it keeps the volume, mute and pitch
  // already set on its sources.
  if (!sources.empty()) {
    return sources;
  }
  // Checked separately from the list: with no clips the list stays empty and each call gets this
  // far, but the parent is still created only once.
  if (!parent) {
    parent = GetWorld().CreateObject(parentName, &GetGameObject());
  }
  sources.reserve(clips.size());
  for (const std::string& clip : clips) {
    engine::GameObject& child = GetWorld().CreateObject(clip, parent.Get());
    auto& source = child.AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.SetLoop(false);
    source.SetPlayOnAwake(false);
    sources.emplace_back(source);
  }
  return sources;
}

const SourceList& SoundManager::SeList() {
  return BuildChannel(_seSources, _seParent, "Se", Pool().Se());
}

const SourceList& SoundManager::VoiceList() {
  return BuildChannel(_voiceSources, _voiceParent, "Voice", Pool().Voice());
}

// The span views the manager's own vector, which is not resized once filled, so it is valid only
// as long as that manager lives.
std::span<const engine::Ref<engine::AudioSource>> SoundManager::SeSources() {
  return Get().SeList();
}

std::span<const engine::Ref<engine::AudioSource>> SoundManager::VoiceSources() {
  return Get().VoiceList();
}

// ---- Music --------------------------------------------------------------------------------

void SoundManager::PlayBgm(std::string_view name) {
  engine::AudioSource& source = Get().BgmSource();
  // Compares the held clip's name only, whether the source is playing, paused or stopped.
  // ResumeBgm or the PlayBgm without a name starts a stopped one.
  if (HoldsClip(source, name)) {
    return;  // the music goes on without restarting
  }
  const auto& clips = Pool().Bgm();
  const auto clip = std::find(clips.begin(), clips.end(), name);
  // An unknown name returns before Stop, so the current music plays on.
  if (clip == clips.end()) {
    return;
  }
  source.Stop();
  source.SetClip(*clip);
  source.Play();
}

void SoundManager::PlayBgm() { Get().BgmSource().Play(); }

void SoundManager::StopBgm() { Get().BgmSource().Stop(); }

void SoundManager::PauseBgm() { Get().BgmSource().Pause(); }

void SoundManager::ResumeBgm() {
  engine::AudioSource& source = Get().BgmSource();
  // UnPause continues from where the clip was paused. A source that is not paused, even one still
  // playing, goes to Play.
  if (source.IsPaused()) {
    source.UnPause();
  } else {
    source.Play();
  }
}

// ---- Effects ------------------------------------------------------------------------------

void SoundManager::PlaySe(std::string_view name) {
  engine::AudioSource* source = FirstWithClip(Get().SeList(), name);
  if (source == nullptr) {
    return;
  }
  // The result screens' speed switch runs the game at time scale 3; effects keep pace.
  source->SetPitch(TimeScale() >= 3.0f ? 3.0f : 1.0f);
  source->Play();
}

// The name is taken by value because a coroutine keeps its own copy of such parameters, so the
// caller's string need not outlive the call.
engine::Task<> SoundManager::PlaySeSeveralTime(std::string name, int count, int delay) {
  const float timeScale = TimeScale();
  // The cast drops the fraction: a time scale of 3.7 gives pitch 3.7, while 2.9 counts as 2 and
  // gives pitch 1. It is read once, so a later change of time scale does not alter the pitch of
  // the remaining plays.
  const float pitch = static_cast<int>(timeScale) >= 3 ? timeScale : 1.0f;
  engine::Ref<engine::AudioSource> last;
  for (const auto& ref : Get().SeList()) {
    if (engine::AudioSource* source = ref.Get(); source && HoldsClip(*source, name)) {
      // Each match gets the pitch and the last one is kept for playing. Where clip names are
      // unique, that is the single source.
      source->SetPitch(pitch);
      last = ref;
    }
  }
  if (!last) {
    co_return;
  }
  // A count of 8 gives 5 plays. Zero or a negative count gives none, though the pitch has been set
  // by then.
  const int plays = std::min(count, 5);
  for (int i = 0; i < plays; ++i) {
    // Resolved anew in each round, because the source can be destroyed during the wait and a raw
    // pointer kept across it would dangle.
    engine::AudioSource* source = last.Get();
    if (source == nullptr) {
      co_return;  // the manager went with its object
    }
    // Each play restarts the same source, so a clip longer than the delay is cut.
    source->Play();
    co_await engine::Delay(delay);
  }
}

void SoundManager::StopSe() {
  ForEachSource(Get().SeList(), [](engine::AudioSource& source) { source.Stop(); });
}

void SoundManager::StopSe(std::string_view name) {
  if (engine::AudioSource* source = FirstWithClip(Get().SeList(), name)) {
    source->Stop();
  }
}

// ---- Voices -------------------------------------------------------------------------------

void SoundManager::PlayVoice(std::string_view name) {
  if (engine::AudioSource* source = FirstWithClip(Get().VoiceList(), name)) {
    source->Play();
  }
}

void SoundManager::StopVoice() {
  ForEachSource(Get().VoiceList(), [](engine::AudioSource& source) { source.Stop(); });
}

void SoundManager::StopVoice(std::string_view name) {
  if (engine::AudioSource* source = FirstWithClip(Get().VoiceList(), name)) {
    source->Stop();
  }
}

void SoundManager::Initialize() {
  Volume::Initialize();
  Mute::Initialize();
}

// ---- Stored volumes and mutes -------------------------------------------------------------

float SoundManager::Volume::Bgm() { return StoredSetting::ReadFloat(BgmKey, 1.0f); }

// Applies the value to the live source and then stores it exactly as given, with no clamping here.
void SoundManager::Volume::SetBgm(float value) {
  Get().BgmSource().SetVolume(value);
  StoredSetting::WriteFloat(BgmKey, value);
}

float SoundManager::Volume::Se() { return StoredSetting::ReadFloat(SeKey, 1.0f); }

void SoundManager::Volume::SetSe(float value) {
  ForEachSource(Get().SeList(), [value](engine::AudioSource& source) { source.SetVolume(value); });
  StoredSetting::WriteFloat(SeKey, value);
}

void SoundManager::Volume::SetVoice(float value) {
  ForEachSource(Get().VoiceList(),
                [value](engine::AudioSource& source) { source.SetVolume(value); });
}

// Each stored setter writes back the value just read, so a first run also stores the default of 1
// for music and effects.
void SoundManager::Volume::Initialize() {
  SetBgm(Bgm());
  SetSe(Se());
  // Voices have no stored volume of their own and take the effect volume here. SetSe by itself
  // leaves the voice sources as they are.
  SetVoice(Se());
}

bool SoundManager::Mute::Bgm() { return StoredSetting::ReadBool(BgmKey, false); }

void SoundManager::Mute::SetBgm(bool value) {
  Get().BgmSource().SetMute(value);
  StoredSetting::WriteBool(BgmKey, value);
}

bool SoundManager::Mute::Se() { return StoredSetting::ReadBool(SeKey, false); }

void SoundManager::Mute::SetSe(bool value) {
  ForEachSource(Get().SeList(), [value](engine::AudioSource& source) { source.SetMute(value); });
  StoredSetting::WriteBool(SeKey, value);
}

bool SoundManager::Mute::Voice() { return StoredSetting::ReadBool(VoiceKey, false); }

void SoundManager::Mute::SetVoice(bool value) {
  ForEachSource(Get().VoiceList(), [value](engine::AudioSource& source) { source.SetMute(value); });
  StoredSetting::WriteBool(VoiceKey, value);
}

// Unlike the volume, the voice mute has its own key and is read and applied independently of the
// effects. Without stored values, nothing is muted.
void SoundManager::Mute::Initialize() {
  SetBgm(Bgm());
  SetSe(Se());
  SetVoice(Voice());
}
