/*
 * Drives the static SoundManager functions, and the components that call them, on a headless
 * engine whose audio backend records each started clip with its volume and pitch. The first call
 * makes the manager, which reads the stored volumes and mutes and builds its sources from the
 * pool, so a test that needs stored settings writes them before that call. Checks then read the
 * recorded history, the sources in the world or the settings store. The last test compares the
 * game's own sound pool with the names the code expects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/tasks/Task.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Button.h"
#include "engine/ui/Presentation.h"
#include "foundation/sound/PlayVoice.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/sound/SoundPool.h"
#include "foundation/sound/TapSound.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"

namespace {

// The volumes are stored as floats and the mutes as integers, where exactly 1 means muted. The
// keys are spelled out so that a change in SoundManager shows up here; with another key, a
// player's stored setting would no longer be found.
constexpr const char* kBgmVolumeKey = "SoundManager.Volume.BgmKey";
constexpr const char* kSeVolumeKey = "SoundManager.Volume.SeKey";
constexpr const char* kBgmMuteKey = "qjkN247vFFHxJmTm";
constexpr const char* kSeMuteKey = "MD5Jvynf3CJRGsMM";
constexpr const char* kVoiceMuteKey = "Sy4WH8QDNWPDinLf";

// A pool of a few tones, so that the tests do not depend on the generated clips.
std::unique_ptr<engine::Assets> TestAssets() {
  auto assets = std::make_unique<engine::Assets>();
  // nlohmann turns a braced list into an object when each element is a two-element list that
  // starts with a string. The outer list therefore becomes an object with three keys, while
  // {"bgm_1", "bgm_2"} holds plain strings and stays an array.
  assets->AddJson("SoundPool", nlohmann::json{
                                   {"_bgm", {"bgm_1", "bgm_2"}},
                                   {"_se", {"se_daub", "se_collect_item", "se_button_pos", "hole"}},
                                   {"_voice", {"1", "75", "ready", "go", "finish"}},
                               });
  for (const char* name : {"bgm_1", "bgm_2"}) {
    assets->AddToneClip(name, 440.0f, 4.0f);
  }
  // Every name in the pool above needs a clip here as well; keep both lists in step when adding
  // one.
  for (const char* name : {"se_daub", "se_collect_item", "se_button_pos", "hole", "1", "75",
                           "ready", "go", "finish"}) {
    assets->AddToneClip(name, 880.0f, 0.05f);
  }
  return assets;
}

// FreshGame is a base class and so is set up before the engine members and torn down after them.
// The manager is made only by a test's first SoundManager call, which leaves room to fill the
// store or set the time scale before it.
class SoundManagerTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  // The cast to a reference throws std::bad_cast if the presentation has another backend, so no
  // test runs without a recording.
  engine::RecordingAudioBackend& Audio() {
    return dynamic_cast<engine::RecordingAudioBackend&>(m_Ui.GetAudioBackend());
  }
  // Clip names in the order they were started. Resuming a paused clip adds no entry and restarting
  // a stopped one does, which is how the tests tell the two apart.
  std::vector<std::string> Played() {
    std::vector<std::string> clips;
    for (const auto& played : Audio().History()) {
      clips.push_back(played.clip);
    }
    return clips;
  }
  engine::SettingsStore& Store() { return m_Headless.GetSettings(); }
  // The path names parent and child, as in "SoundManager/Se/hole". The result is null when the
  // object or its source is missing, so tests check it first where that is the point in question.
  engine::AudioSource* Source(const char* path) {
    engine::GameObject* object = m_Headless.GetWorld().Find(path);
    return object ? object->GetComponent<engine::AudioSource>() : nullptr;
  }

  engine::testing::Headless m_Headless;
  // Must follow m_Headless, whose engine it takes at construction and still needs while it is
  // destroyed.
  engine::Presentation m_Ui{m_Headless.GetEngine(), engine::Presentation::Headless(TestAssets())};
};

TEST_F(SoundManagerTest, TheFirstStartWritesEverySettingWithItsDefault) {
  // Unlike a plain read, the first start also writes the defaults. The fallback -1 in the checks
  // below is no valid volume or mute value, so a missing entry cannot pass.
  SoundManager::Initialize();
  EXPECT_FLOAT_EQ(Store().GetFloat(kBgmVolumeKey, -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Store().GetFloat(kSeVolumeKey, -1.0f), 1.0f);
  for (const char* key : {kBgmMuteKey, kSeMuteKey, kVoiceMuteKey}) {
    EXPECT_TRUE(Store().HasKey(key)) << key;
    EXPECT_EQ(Store().GetInt(key, -1), 0) << key;
  }
  EXPECT_FALSE(SoundManager::Mute::Bgm());
  EXPECT_FALSE(SoundManager::Mute::Se());
  EXPECT_FALSE(SoundManager::Mute::Voice());
  EXPECT_FLOAT_EQ(SoundManager::Volume::Bgm(), 1.0f);
  EXPECT_FLOAT_EQ(SoundManager::Volume::Se(), 1.0f);
}

TEST_F(SoundManagerTest, TheManagerIsMadeOnceWithOneSourcePerClipAndSurvivesScenes) {
  SoundManager::PlaySe("se_daub");
  // Comes after another call on purpose: the second call must find the manager that the first one
  // made, which the count of one below confirms.
  SoundManager::PlayVoice("1");
  engine::GameObject* manager = m_Headless.GetWorld().Find("SoundManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsKeptAcrossScenes());
  EXPECT_EQ(m_Headless.GetWorld().FindObjectsOfType<SoundManager>().size(), 1u);
  ASSERT_NE(Source("SoundManager/Bgm"), nullptr);
  EXPECT_TRUE(Source("SoundManager/Bgm")->IsLooping());
  // Four effects and five voices are the lengths of the lists in TestAssets; the numbers change
  // with those lists. Music shares one looping source instead.
  EXPECT_EQ(SoundManager::SeSources().size(), 4u);
  EXPECT_EQ(SoundManager::VoiceSources().size(), 5u);
  ASSERT_NE(Source("SoundManager/Se/hole"), nullptr);
  EXPECT_EQ(Source("SoundManager/Se/hole")->Clip(), "hole");
  EXPECT_FALSE(Source("SoundManager/Se/hole")->IsLooping());
  ASSERT_NE(Source("SoundManager/Voice/75"), nullptr);
  EXPECT_EQ(Played(), (std::vector<std::string>{"se_daub", "1"}));
}

TEST_F(SoundManagerTest, MusicSwitchesClipsButNeverRestartsTheOneThatPlays) {
  SoundManager::PlayBgm("bgm_1");
  // Lets the music run for a while, so that the same request again would show as a second entry if
  // it restarted the clip.
  m_Headless.RunFrames(30);
  SoundManager::PlayBgm("bgm_1");
  // An unknown name is ignored and does not stop the music that is playing.
  SoundManager::PlayBgm("no_such_music");
  EXPECT_EQ(Played(), (std::vector<std::string>{"bgm_1"}));
  EXPECT_TRUE(Source("SoundManager/Bgm")->IsPlaying());
  EXPECT_EQ(Source("SoundManager/Bgm")->Clip(), "bgm_1");

  SoundManager::PlayBgm("bgm_2");
  EXPECT_EQ(Played(), (std::vector<std::string>{"bgm_1", "bgm_2"}));

  SoundManager::PauseBgm();
  EXPECT_FALSE(Source("SoundManager/Bgm")->IsPlaying());
  SoundManager::ResumeBgm();  // continues the paused clip
  EXPECT_TRUE(Source("SoundManager/Bgm")->IsPlaying());
  EXPECT_EQ(Played().size(), 2u);
  // After a stop there is no position to go on from, so ResumeBgm starts the last clip again and
  // the history gains a second "bgm_2".
  SoundManager::StopBgm();
  SoundManager::ResumeBgm();  // restarts the stopped one
  EXPECT_EQ(Played(), (std::vector<std::string>{"bgm_1", "bgm_2", "bgm_2"}));
}

TEST_F(SoundManagerTest, EffectsPlayAtPitchThreeFromTimeScaleThree) {
  const struct {
    float timeScale;
    float pitch;
  } cases[] = {{1.0f, 1.0f}, {2.9f, 1.0f}, {3.0f, 3.0f}, {3.5f, 3.0f}, {0.0f, 1.0f}};
  for (const auto& c : cases) {
    m_Headless.GetTime().SetTimeScale(c.timeScale);
    SoundManager::PlaySe("se_daub");
    ASSERT_FALSE(Audio().History().empty());
    EXPECT_FLOAT_EQ(Audio().History().back().params.pitch, c.pitch) << c.timeScale;
  }
  // Voices keep their pitch.
  m_Headless.GetTime().SetTimeScale(3.0f);
  SoundManager::PlayVoice("75");
  EXPECT_FLOAT_EQ(Audio().History().back().params.pitch, 1.0f);
}

TEST_F(SoundManagerTest, UnknownNamesPlayNothingAndReportNothing) {
  // Start-up may have logged something. Clearing first makes the empty log below speak for these
  // calls alone, including the making of the manager.
  m_Headless.Log().Clear();
  SoundManager::PlaySe("se_nothing");
  SoundManager::PlayVoice("76");
  SoundManager::StopSe("se_nothing");
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(m_Headless.Log().Lines().empty());
}

// Runs the repeated effect and counts the frames until it completes.
struct RepeatRun {
  bool isDone = false;
};

// The name is taken by value, because the coroutine goes on after the caller's expression has
// ended and a reference could dangle. run is only a pointer, so the RepeatRun has to outlive the
// coroutine.
engine::Task<> RunRepeated(std::string name, int count, int delay, RepeatRun* run) {
  co_await SoundManager::PlaySeSeveralTime(std::move(name), count, delay);
  run->isDone = true;
}

TEST_F(SoundManagerTest, ARepeatedEffectPlaysAtMostFiveTimesADelayApart) {
  SoundManager::Initialize();
  RepeatRun run;
  // Forget starts the coroutine and lets it run on without an owner; the flag in run is the only
  // sign that it has finished.
  engine::Forget(RunRepeated("se_collect_item", 8, 100, &run));
  // The game time of each play, read after the frame in which it happened.
  std::vector<double> playTimes(Audio().History().size(), 0.0);
  int frames = 0;
  // The limit of 100 frames ends the loop with a failed check, not a hang, if the task never
  // completes.
  while (!run.isDone && frames < 100) {
    m_Headless.RunFrames(1, 0.05);
    ++frames;
    // resize fills only the added entries with the current time; earlier plays keep theirs.
    playTimes.resize(Audio().History().size(), m_Headless.GetTime().TimeSinceStart());
  }
  EXPECT_TRUE(run.isDone);
  // Eight plays are cut to five, at 0, 0.1, 0.2, 0.3 and 0.4 seconds. The delay also follows the
  // last play, so the task completes at 0.5 seconds, which is ten frames of 0.05.
  EXPECT_NEAR(m_Headless.GetTime().TimeSinceStart(), 0.5, 1e-6);  // 500 ms after the call
  EXPECT_EQ(frames, 10);
  ASSERT_EQ(playTimes.size(), 5u);
  for (size_t i = 0; i < playTimes.size(); ++i) {
    EXPECT_NEAR(playTimes[i], 0.1 * static_cast<double>(i), 1e-6) << "play " << i;
    EXPECT_EQ(Audio().History()[i].clip, "se_collect_item");
  }
}

TEST_F(SoundManagerTest, ARepeatedEffectTakesTheTimeScaleAsItsPitch) {
  SoundManager::Initialize();
  m_Headless.GetTime().SetTimeScale(3.5f);
  RepeatRun run;
  engine::Forget(RunRepeated("se_collect_item", 2, 100, &run));
  m_Headless.RunUntil([&] { return run.isDone; }, 100);
  ASSERT_EQ(Audio().History().size(), 2u);
  for (const auto& played : Audio().History()) {
    // Here the pitch is the time scale itself, 3.5, where a single PlaySe would give 3.
    EXPECT_FLOAT_EQ(played.params.pitch, 3.5f);
  }
  // Below a whole 3 the pitch is 1 (the single play rule would give 3 at 3.0 too).
  m_Headless.GetTime().SetTimeScale(2.99f);
  RepeatRun slow;
  engine::Forget(RunRepeated("se_collect_item", 1, 100, &slow));
  m_Headless.RunUntil([&] { return slow.isDone; }, 100);
  EXPECT_FLOAT_EQ(Audio().History().back().params.pitch, 1.0f);
}

TEST_F(SoundManagerTest, ARepeatedEffectWithNothingToPlayCompletesAtOnce) {
  for (const auto& [name, count] : {std::pair{"se_collect_item", 0},
                                    std::pair{"se_collect_item", -3}, std::pair{"se_nothing", 4}}) {
    RepeatRun run;
    // No frame is run between this call and the check, so the task must complete inside the call.
    // A count of 0, a negative count and an unknown name all take this way out and play nothing.
    engine::Forget(RunRepeated(name, count, 100, &run));
    EXPECT_TRUE(run.isDone) << name << " " << count;
  }
  EXPECT_TRUE(Played().empty());
}

TEST_F(SoundManagerTest, StoredMutesAreAppliedAtCreation) {
  // These entries must be in the store before the first SoundManager call, because that call makes
  // the manager and applies them to its sources.
  Store().SetInt(kBgmMuteKey, 1);
  Store().SetInt(kSeMuteKey, 2);  // only an exact 1 mutes
  Store().SetInt(kVoiceMuteKey, 1);
  Store().SetFloat(kSeVolumeKey, 0.5f);
  SoundManager::PlayBgm("bgm_1");
  SoundManager::PlaySe("se_daub");
  SoundManager::PlayVoice("ready");
  ASSERT_EQ(Audio().History().size(), 3u);
  // A muted sound is still started and recorded, with volume 0. Mute and volume stay separate: the
  // muted voice source further down still holds its volume of 0.5.
  EXPECT_FLOAT_EQ(Audio().History()[0].params.volume, 0.0f);  // music muted
  EXPECT_FLOAT_EQ(Audio().History()[1].params.volume, 0.5f);  // effects at the stored volume
  EXPECT_FLOAT_EQ(Audio().History()[2].params.volume, 0.0f);  // voices muted
  EXPECT_TRUE(SoundManager::Mute::Voice());
  EXPECT_FALSE(SoundManager::Mute::Se());
  // The voices follow the effect volume.
  EXPECT_FLOAT_EQ(Source("SoundManager/Voice/ready")->Volume(), 0.5f);
}

TEST_F(SoundManagerTest, MutingReachesPlayingAndLaterSoundsAndIsStored) {
  SoundManager::PlayBgm("bgm_1");
  engine::AudioSource* music = Source("SoundManager/Bgm");
  SoundManager::Mute::SetBgm(true);
  // The history keeps the values from the moment a clip started, so the mute of music already
  // playing is read from its source. The music keeps running silently and is not stopped.
  EXPECT_TRUE(music->IsMuted());
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(Store().GetInt(kBgmMuteKey, -1), 1);

  SoundManager::Mute::SetSe(true);
  SoundManager::PlaySe("hole");
  EXPECT_FLOAT_EQ(Audio().History().back().params.volume, 0.0f);
  // Unmuting brings back the volume the effects had, 1, because muting did not overwrite it. The
  // store then holds 0 under the key; the entry is not removed.
  SoundManager::Mute::SetSe(false);
  SoundManager::PlaySe("hole");
  EXPECT_FLOAT_EQ(Audio().History().back().params.volume, 1.0f);
  EXPECT_EQ(Store().GetInt(kSeMuteKey, -1), 0);

  SoundManager::Mute::SetVoice(true);
  EXPECT_EQ(Store().GetInt(kVoiceMuteKey, -1), 1);
  // This voice has never been played: the mute is set on every voice source ahead of its first
  // use.
  EXPECT_TRUE(Source("SoundManager/Voice/go")->IsMuted());
}

// The component's methods pass fixed clip names on to the voice sources, so each call shows up in
// the history like a direct PlayVoice.
TEST_F(SoundManagerTest, AStartCallComesFromTheVoiceComponent) {
  auto& caller = m_Headless.GetWorld().CreateObject("Ready").AddComponent<PlayVoice>();
  caller.PlayReady();
  caller.PlayGo();
  EXPECT_EQ(Played(), (std::vector<std::string>{"ready", "go"}));
}

class TapSoundTest : public SoundManagerTest {
protected:
  engine::Button& MakeButton(const char* name) {
    engine::GameObject& object = m_Headless.GetWorld().CreateObject(name);
    return object.AddComponent<engine::Button>();
  }
};

TEST_F(TapSoundTest, AClickOrSubmitPlaysTheSoundOfAWorkingControl) {
  engine::Button& button = MakeButton("Ok");
  auto& tap = button.GetGameObject().AddComponent<TapSound>();
  // The control whose state decides whether a tap is heard. sound is left at its initial value,
  // which the check below shows to be "se_button_pos".
  tap.selectable = &button;
  engine::PointerEventData click;
  tap.OnPointerClick(click);
  tap.OnSubmit();
  EXPECT_EQ(Played(), (std::vector<std::string>{"se_button_pos", "se_button_pos"}));

  button.SetInteractable(false);
  tap.OnPointerClick(click);
  // Made interactable again, so that the next click is silent only because the button is disabled.
  // Either state alone is enough to silence it.
  button.SetInteractable(true);
  button.SetEnabled(false);
  tap.OnPointerClick(click);
  EXPECT_EQ(Played().size(), 2u);

  // Without a watched control every click plays; an empty sound plays nothing.
  tap.selectable = nullptr;
  tap.OnPointerClick(click);
  tap.sound.clear();
  tap.OnPointerClick(click);
  EXPECT_EQ(Played().size(), 3u);
}

// The shipped pool: every clip the game plays exists by name.
TEST(SoundPoolAssetTest, EveryClipTheGamePlaysExists) {
  engine::testing::Headless headless;
  // Uses the game's own parts in place of TestAssets, so the pool loaded below is the real one.
  engine::Presentation ui(headless.GetEngine(), testsupport::HeadlessGameParts());
  const SoundPool pool = SoundPool::Load();
  EXPECT_EQ(pool.Bgm(), (std::vector<std::string>{"bgm_1", "bgm_2"}));
  std::vector<std::string> voices;
  // The number calls are named by their plain decimal text, "1" to "75", without leading zeros.
  // With the three spoken calls after them the list has 78 names.
  for (int n = 1; n <= 75; ++n) {
    voices.push_back(std::to_string(n));
  }
  voices.insert(voices.end(), {"ready", "go", "finish"});
  EXPECT_EQ(pool.Voice(), voices);
  // Vectors compare element by element, so the order counts as well as the names. An effect added
  // to the pool has to be added here at the same place.
  const std::vector<std::string> effects = {"se_arrow",
                                            "se_bingo",
                                            "se_bingomiss",
                                            "se_box_drop",
                                            "se_box_open",
                                            "se_button_neg",
                                            "se_button_pos",
                                            "se_charge_completed",
                                            "se_charge_level",
                                            "se_collect_bingocoin",
                                            "se_collect_item",
                                            "se_collection_move",
                                            "se_collection_unlock",
                                            "se_daub",
                                            "se_dialog",
                                            "se_get_collection",
                                            "se_item",
                                            "se_level_up",
                                            "se_new_stage",
                                            "se_next_step",
                                            "se_push_ball",
                                            "se_result_icon",
                                            "se_result_number",
                                            "se_stage_complete",
                                            "se_total_rewards",
                                            "bingo",
                                            "hole"};
  EXPECT_EQ(pool.Se(), effects);
  // The list checks show what the pool holds; this one shows that loading did not report the asset
  // as missing.
  EXPECT_FALSE(headless.Log().Contains(
      engine::LogLevel::Error, "SoundPool: the asset \"SoundPool\" is missing; nothing can play"));
}

}  // namespace
