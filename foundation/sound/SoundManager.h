#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

class SoundPool;

// Plays every sound of the game on three channels: music (one looping clip at a time), sound
// effects and voices (the caller's numbers and the start and end calls). Every operation is
// static and names its clip; a name that no clip of the "SoundPool" asset bears plays nothing
// and reports nothing. The manager is made on first use (or taken from the scene), survives
// every scene change, and holds one source per clip, built once, so a play loads nothing.
// Volumes and mutes are device settings, applied when the manager is created and when written.
// Main thread only.
class SoundManager : public engine::Component {
public:
  static void PlayBgm(std::string_view name);
  // Plays the music source's current clip again.
  static void PlayBgm();
  static void StopBgm();
  static void PauseBgm();
  // Continues a paused clip, restarts a stopped one.
  static void ResumeBgm();

  // At pitch 3 while the time scale is 3 or more, else 1; a playing source restarts.
  static void PlaySe(std::string_view name);
  // Plays the effect count times (at most 5), waiting delay milliseconds of game time after
  // each play; the pitch is the time scale when its whole part is 3 or more, else 1.
  static engine::Task<> PlaySeSeveralTime(std::string name, int count, int delay);
  static void StopSe();
  static void StopSe(std::string_view name);

  static void PlayVoice(std::string_view name);
  static void StopVoice();
  static void StopVoice(std::string_view name);

  static std::span<const engine::Ref<engine::AudioSource>> SeSources();
  static std::span<const engine::Ref<engine::AudioSource>> VoiceSources();

  // Applies the stored volumes, then the stored mutes.
  static void Initialize();

  // The stored volumes (0 silent, 1 full). The voices follow the effect volume.
  class Volume {
  public:
    static constexpr std::string_view BgmKey = "SoundManager.Volume.BgmKey";
    static constexpr std::string_view SeKey = "SoundManager.Volume.SeKey";
    static float Bgm();
    static void SetBgm(float value);
    static float Se();
    static void SetSe(float value);
    // Sets the voice sources only; nothing is stored.
    static void SetVoice(float value);
    static void Initialize();
  };

  // The stored mute switches (stored 1 muted, 0 not; only an exact 1 mutes).
  class Mute {
  public:
    static constexpr std::string_view BgmKey = "qjkN247vFFHxJmTm";
    static constexpr std::string_view SeKey = "MD5Jvynf3CJRGsMM";
    static constexpr std::string_view VoiceKey = "Sy4WH8QDNWPDinLf";
    static bool Bgm();
    static void SetBgm(bool value);
    static bool Se();
    static void SetSe(bool value);
    static bool Voice();
    static void SetVoice(bool value);
    static void Initialize();
  };

  // Drops the cached manager and pool, for tests.
  static void Reset();

protected:
  void Awake() override;

private:
  // The live manager: the cached one, one found in the scene, or a new persistent object.
  static SoundManager& Get();
  static const SoundPool& Pool();

  engine::AudioSource& BgmSource();
  // Builds a channel once: a parent object and one source per clip of the list, in order.
  const std::vector<engine::Ref<engine::AudioSource>>& BuildChannel(
      std::vector<engine::Ref<engine::AudioSource>>& sources,
      engine::Ref<engine::GameObject>& parent, const char* parentName,
      const std::vector<std::string>& clips);
  const std::vector<engine::Ref<engine::AudioSource>>& SeList();
  const std::vector<engine::Ref<engine::AudioSource>>& VoiceList();

  engine::Ref<engine::AudioSource> _bgmSource;
  engine::Ref<engine::GameObject> _seParent;
  std::vector<engine::Ref<engine::AudioSource>> _seSources;
  engine::Ref<engine::GameObject> _voiceParent;
  std::vector<engine::Ref<engine::AudioSource>> _voiceSources;
};
