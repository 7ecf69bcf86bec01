// The window's placeholder ad: it comes up on an unscripted show, counts the ad down on real
// time, refuses to close before the end, and ends the show through the network's own close
// with the reward only for a video watched to the end, each callback once.

#include "tests/platform/PlaceholderAdFixture.h"

#include "engine/ui/InputField.h"

namespace platformtest {
namespace {

using platform::AdFormat;
using platform::PlaceholderAdScreen;
using Heard = std::vector<std::string>;

// One row for each ad format: `name` becomes the suffix of the generated test's name, `seconds` is
// the full countdown, and `watchedToTheEnd` is the exact callback list, in order, of a show that
// was not cut short.
struct KindCase {
  const char* name;
  AdFormat format;
  const char* kind;
  int seconds;
  Heard watchedToTheEnd;
};

// The durations are plain numbers here, not taken from PlaceholderAdScreen's constants, so a
// changed constant has to be changed on purpose in this table too. Only the rewarded row expects
// "reward", and it must come between "opened" and "closed".
const KindCase kKinds[] = {
    {"Interstitial", AdFormat::Interstitial, "インタースティシャル広告", 5, {"opened", "closed"}},
    {"RewardedVideo", AdFormat::Rewarded, "リワード動画広告", 15, {"opened", "reward", "closed"}},
};

class PlaceholderKindTest : public PlaceholderAdTest,
                            public ::testing::WithParamInterface<KindCase> {};

// No frame runs between Show and the checks, so the canvas, its texts and the first countdown
// value must all be in place when the show call returns.
TEST_P(PlaceholderKindTest, ComesUpOnTheShowNamingTheAdAboveEverything) {
  const KindCase& test = GetParam();
  Show(test.format);
  engine::GameObject* placeholder = Placeholder();
  ASSERT_NE(placeholder, nullptr) << "up as the show starts, before any frame";
  EXPECT_GT(placeholder->GetComponent<engine::Canvas>()->SortingOrder(), 1000);
  EXPECT_EQ(TextOf("Creative/Title"), "広告 (テスト)");
  EXPECT_EQ(TextOf("Creative/Kind"), test.kind);
  EXPECT_EQ(TextOf("Creative/Unit"), UnitOf(test.format));
  EXPECT_EQ(TextOf("Countdown"), "あと " + std::to_string(test.seconds) + " 秒");
  EXPECT_FALSE(IsCloseActive());
  EXPECT_EQ(heard, Heard{"opened"});
}

TEST_P(PlaceholderKindTest, CountsDownOnRealTimeAndClosesOnlyAtTheEnd) {
  const KindCase& test = GetParam();
  h.GetTime().SetTimeScale(0.0f);  // a paused game: the ad still runs
  Show(test.format);
  // The loop stops with one second left. For the interstitial's 5 seconds it reads 4, 3, 2 and 1,
  // so the closing attempts below fall at the latest countdown step that must still refuse them.
  for (int left = test.seconds - 1; left >= 1; --left) {
    RunSeconds(1.0);
    EXPECT_EQ(TextOf("Countdown"), "あと " + std::to_string(left) + " 秒");
  }
  // The tap has to report success although the close is inactive, and the ad must stay up all the
  // same.
  ASSERT_TRUE(TapClose());
  ui.PressBack();
  h.RunFrames(1);
  EXPECT_NE(Placeholder(), nullptr) << "neither the close button nor the back key closes it early";
  EXPECT_FALSE(IsCloseActive());
  EXPECT_EQ(heard, Heard{"opened"});

  // The last second empties the countdown and activates the close, but the ad doesn't leave by
  // itself: it still takes a tap.
  RunSeconds(1.0);
  EXPECT_EQ(TextOf("Countdown"), "");
  ASSERT_TRUE(IsCloseActive());
  ASSERT_TRUE(TapClose());
  h.RunFrames(1);
  EXPECT_EQ(Placeholder(), nullptr);
  EXPECT_FALSE(network.IsShowing());
  EXPECT_EQ(heard, test.watchedToTheEnd);

  // Twenty seconds is longer than either countdown, so a timer or key handler that outlived the ad
  // would add a second callback to the list.
  ui.PressBack();
  RunSeconds(20.0);
  EXPECT_EQ(heard, test.watchedToTheEnd) << "each callback once";
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlaceholderKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PlaceholderAdTest, TheBackKeyBelongsToTheAdAndClosesItAfterTheEnd) {
  Show(AdFormat::Rewarded);
  ui.PressBack();
  h.RunFrames(1);
  EXPECT_FALSE(ui.GetEvents().WasBackPressed()) << "the game under the ad never sees the key";
  EXPECT_NE(Placeholder(), nullptr);

  // The key is swallowed again in the very frame in which it closes the ad, so one press can't
  // both end the ad and act on the game.
  RunSeconds(PlaceholderAdScreen::kRewardedSeconds);
  ui.PressBack();
  h.RunFrames(1);
  EXPECT_FALSE(ui.GetEvents().WasBackPressed());
  EXPECT_EQ(Placeholder(), nullptr);
  EXPECT_EQ(heard, (Heard{"opened", "reward", "closed"}));
}

TEST_F(PlaceholderAdTest, AVideoLeftEarlyClosesWithoutTheReward) {
  Show(AdFormat::Rewarded);
  // Five of the fifteen seconds have passed when the network ends the show. The twenty seconds run
  // afterwards pass the original end, where a reward still pending would turn up.
  RunSeconds(5.0);
  network.SkipShowingAd();
  h.RunFrames(1);
  EXPECT_EQ(Placeholder(), nullptr);
  RunSeconds(20.0);
  EXPECT_EQ(heard, (Heard{"opened", "closed"}));
}

TEST_F(PlaceholderAdTest, TapsAndTypingReachTheAdNotTheGameUnderIt) {
  engine::GameObject& name = h.GetWorld().CreateObject("Name", h.GetWorld().Find("Game"));
  name.AddComponent<engine::RectTransform>();
  auto& field = name.AddComponent<engine::InputField>();
  // The field gets the focus before the show, so the typed "x" would land in it if the ad did not
  // take the input over.
  ui.GetEvents().SetFocus(&field);
  Show(AdFormat::Interstitial);
  ui.QueueInput({engine::InputKind::TextInput, {}, 0, "x"});
  h.RunFrames(1);
  EXPECT_EQ(field.Text(), "");
  ASSERT_TRUE(ui.Tap("Game/Play"));
  h.RunFrames(1);
  EXPECT_EQ(gameTaps, 0);

  // The same tap on the same button counts once the ad is closed, which proves that the earlier
  // zero came from the ad and not from a dead button.
  RunSeconds(PlaceholderAdScreen::kInterstitialSeconds);
  ASSERT_TRUE(TapClose());
  h.RunFrames(1);
  ASSERT_TRUE(ui.Tap("Game/Play"));
  h.RunFrames(1);
  EXPECT_EQ(gameTaps, 1);
}

TEST_F(PlaceholderAdTest, AShowWithAScriptedEndingGetsNoPlaceholder) {
  // A scripted close time means the show ends without anyone tapping, so 2.1 seconds is just past
  // the end and the reward still arrives before the close.
  network.ShowScript(AdFormat::Rewarded).closeAfterSeconds = 2.0;
  Show(AdFormat::Rewarded);
  EXPECT_EQ(Placeholder(), nullptr);
  RunSeconds(2.1);
  EXPECT_EQ(heard, (Heard{"opened", "reward", "closed"}));
}

}  // namespace
}  // namespace platformtest
