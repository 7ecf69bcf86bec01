/*
 * Plays the gain effects on a bare canvas, without the home scene, and measures icons, sounds and
 * counters. The constructor wires one UserAssetsEffect to three counters and three attractors,
 * each with its own emitter. Play then steps an effect frame by frame until its task ends. Sounds
 * and the rolling digits can outlast that task, so the tests run another 60 frames before they
 * read them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/testing/Headless.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Presentation.h"
#include "engine/ui/UIParticleAttractor.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/widgets/VolumeText.h"
#include "services/effects/UserAssetsEffect.h"
#include "tests/support/FreshGame.h"
#include "tests/support/GameAssets.h"

namespace {

using Orvessa::UserAssetsEffect;
using Orvessa::VolumeText;

// The flag is set in the same step in which the effect finishes. An effect that has nothing to
// wait for has therefore set it before any frame runs.
engine::Task<> RunAndFlag(engine::Task<> effect, bool* done) {
  co_await effect;
  *done = true;
}

// The three counters along the top, each with an emitter in the middle of the screen whose
// icons fly into it, as the home screen has them.
class GainEffectTest : public ::testing::Test, private testsupport::FreshGame {
protected:
  GainEffectTest() {
    // The canvas owns the component; the pointer is only a shortcut for the tests.
    effect = &m_Canvas.AddComponent<UserAssetsEffect>();
    effect->bingoCoinVolumeText = &Counter("BingoCoins", VolumeText::Type::BingoCoin);
    effect->totalItemVolumeText = &Counter("Items", VolumeText::Type::Item);
    effect->coinVolumeText = &Counter("Coins", VolumeText::Type::Coin);
    effect->bingoCoinAttractor = &Attractor("BingoCoinAttractor");
    effect->itemAttractor = &Attractor("ItemAttractor");
    effect->coinAttractor = &Attractor("CoinAttractor");
  }

  VolumeText& Counter(const std::string& name, VolumeText::Type type) {
    // Placed at the same point as each attractor's destination, so the icons fly to where the
    // counter stands.
    engine::GameObject& object = SceneBuilding::MakeElement(
        m_Canvas, name, engine::RectLayout::Centred({0, 560}, {200, 60}));
    auto& counter = object.AddComponent<VolumeText>();
    counter.type = type;
    counter.text = &object.AddComponent<engine::Label>();
    return counter;
  }
  engine::UIParticleAttractor& Attractor(const std::string& name) {
    engine::GameObject& root =
        SceneBuilding::MakeElement(m_Canvas, name, engine::RectLayout::Centred({0, 0}, {10, 10}));
    engine::GameObject& emitterObject =
        SceneBuilding::MakeElement(root, "Emitter", engine::RectLayout::Centred({0, 0}, {10, 10}));
    auto& emitter = emitterObject.AddComponent<engine::ParticleSystem>();
    // The effect decides when the emitter plays, so it must not start by itself when its object is
    // activated.
    emitter.settings.playOnAwake = false;
    emitter.settings.duration = 0.1f;
    emitter.settings.lifetime = 1.4f;
    emitter.settings.gravity = 0.0f;
    // The upper limit for one burst: a gain of 1 shows 1 icon, a gain of 250 shows these 30.
    emitter.settings.burstCount = 30;
    auto& attractor = root.AddComponent<engine::UIParticleAttractor>();
    attractor.particleSystem = &emitter;
    attractor.destination = {0, 560};
    // The state of rest between plays, with the emitter hidden and the attractor off. The effect
    // has to switch both on for a play, and back off after it.
    emitterObject.SetActive(false);
    attractor.SetEnabled(false);
    return attractor;
  }

  // Runs an effect to its end, noting the most particles alive at once and the frame on
  // which the counter's target first moved; false when it did not end within five seconds.
  struct Run {
    bool ended = false;
    std::size_t mostParticles = 0;
    // Frames stepped until the task was seen to have ended; 0 when it ended before the first
    // frame.
    int framesToEnd = 0;
  };
  Run Play(engine::Task<> task, engine::UIParticleAttractor& attractor) {
    Run run;
    engine::Forget(RunAndFlag(std::move(task), &run.ended));
    // 300 frames are five seconds at 60 a second, the limit for an effect that hangs.
    for (int frame = 0; frame < 300 && !run.ended; ++frame) {
      m_Headless.RunFrames(1);
      run.framesToEnd = frame + 1;
      // Sampled once a frame, after the step, so it is a peak over frames and not a total of icons
      // sent.
      run.mostParticles = std::max(run.mostParticles, attractor.particleSystem->ParticleCount());
    }
    return run;
  }

  std::vector<double> PlayTimes(const std::string& clip) {
    std::vector<double> times;
    // The cast is to a reference, so a backend that does not record throws here instead of giving
    // an empty history.
    const auto& audio = dynamic_cast<const engine::RecordingAudioBackend&>(m_Ui.GetAudioBackend());
    for (const auto& played : audio.History()) {
      if (played.clip == clip) times.push_back(played.time);
    }
    return times;
  }

  // Order matters: the presentation is built on the engine and the canvas in its world, and
  // destruction runs the other way round.
  engine::testing::Headless m_Headless;
  engine::Presentation m_Ui{m_Headless.GetEngine(), testsupport::HeadlessGameParts()};
  engine::GameObject& m_Canvas = SceneBuilding::MakeCanvas(m_Headless.GetWorld(), "Canvas", 0);
  UserAssetsEffect* effect = nullptr;
};

TEST_F(GainEffectTest, NoGainEndsAtOnceWithoutParticlesSoundOrCount) {
  for (std::int32_t gain : {0, -5}) {
    // Room for plenty of icons, so a count of 0 below means that nothing was emitted and not that
    // a limit held it back.
    effect->itemAttractor->particleSystem->settings.maxParticles = 500;
    bool ended = false;
    engine::Forget(RunAndFlag(effect->PlayItemGetEffect(gain), &ended));
    // Checked before any frame is run: a gain of 0 or less returns at once.
    EXPECT_TRUE(ended) << gain;
    m_Headless.RunFrames(60);
    EXPECT_EQ(effect->totalItemVolumeText->CurrentVolume(), 0) << gain;
    EXPECT_FALSE(effect->itemAttractor->IsEnabled()) << gain;
    EXPECT_EQ(effect->itemAttractor->particleSystem->ParticleCount(), 0u) << gain;
  }
  EXPECT_TRUE(PlayTimes("se_collect_item").empty());
}

TEST_F(GainEffectTest, AGainOfOneFliesOneIconPlaysOnceAndCountsOne) {
  effect->totalItemVolumeText->Set(7);
  const Run run = Play(effect->PlayItemGetEffect(1), *effect->itemAttractor);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.mostParticles, 1u);
  m_Headless.RunFrames(60);
  EXPECT_EQ(PlayTimes("se_collect_item").size(), 1u);
  EXPECT_EQ(effect->totalItemVolumeText->CurrentVolume(), 8);
  EXPECT_EQ(effect->totalItemVolumeText->text->Text(), "8");
  // Between plays the attractor rests with its emitter hidden.
  EXPECT_TRUE(effect->itemAttractor->IsAllEnded());
  EXPECT_FALSE(effect->itemAttractor->IsEnabled());
  EXPECT_FALSE(effect->itemAttractor->particleSystem->GetGameObject().IsActiveSelf());
}

TEST_F(GainEffectTest, ALargeGainFliesThirtyIconsPlaysFiveTimesAndRollsToTheTotal) {
  effect->bingoCoinVolumeText->Set(100);
  const Run run = Play(effect->PlayBingoCoinGetEffect(250), *effect->bingoCoinAttractor);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.mostParticles, 30u);
  // CurrentVolume is the total being rolled to, 100 + 250, and holds it while the label still
  // shows a number on the way.
  EXPECT_EQ(effect->bingoCoinVolumeText->CurrentVolume(), 350);

  // The counter rolls over half a second from the first arrival, so it is still on its way.
  const std::string midway = effect->bingoCoinVolumeText->text->Text();
  EXPECT_NE(midway, "350");
  m_Headless.RunFrames(60);
  EXPECT_EQ(effect->bingoCoinVolumeText->text->Text(), "350");

  const std::vector<double> times = PlayTimes("se_collect_bingocoin");
  // One sound per unit gained, up to five: gains of 1, 3 and 4 give 1, 3 and 4 sounds in these
  // tests, and 250 gives 5.
  ASSERT_EQ(times.size(), 5u);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 0.1 - 1e-6) << i;
    // A sound can start only on a frame, so a gap may run past 0.1 s; one and a half frames are
    // allowed, up to 0.125 s.
    EXPECT_LT(times[i] - times[i - 1], 0.1 + 1.5 / 60) << i;
  }
}

TEST_F(GainEffectTest, TheCounterStopsAtItsCapAndCoinsUseTheBingoCoinSound) {
  // 990 + 250 would be 1240, but the label stops at 999.
  effect->totalItemVolumeText->Set(990);
  ASSERT_TRUE(Play(effect->PlayItemGetEffect(250), *effect->itemAttractor).ended);
  m_Headless.RunFrames(60);
  EXPECT_EQ(effect->totalItemVolumeText->text->Text(), "999");

  ASSERT_TRUE(Play(effect->PlayCoinGetEffect(3), *effect->coinAttractor).ended);
  m_Headless.RunFrames(60);
  EXPECT_EQ(effect->coinVolumeText->CurrentVolume(), 3);
  EXPECT_EQ(PlayTimes("se_collect_bingocoin").size(), 3u);
  // The history still holds the item play from above, so these five are its sounds and the coins
  // added none.
  EXPECT_EQ(PlayTimes("se_collect_item").size(), 5u);
  // Each kind counts only into its own counter.
  EXPECT_EQ(effect->bingoCoinVolumeText->CurrentVolume(), 0);
}

// An emitter that sends nothing still ends the play, and its listener still fires once.
TEST_F(GainEffectTest, AnEffectWhoseIconsNeverArriveStillCountsOnceAndEnds) {
  // Far from where the icons can get to in their lifetime. With a duration of 0.1 s and a lifetime
  // of 1.4 s they are gone after about 1.5 s, well inside the limit of Play.
  effect->coinAttractor->destination = {5000, 5000};
  const Run run = Play(effect->PlayCoinGetEffect(4), *effect->coinAttractor);
  ASSERT_TRUE(run.ended);
  m_Headless.RunFrames(60);
  // The whole gain of 4 is added in one go, so it does not depend on how many icons arrive.
  EXPECT_EQ(effect->coinVolumeText->CurrentVolume(), 4);
  EXPECT_EQ(PlayTimes("se_collect_bingocoin").size(), 4u);
}

}  // namespace
