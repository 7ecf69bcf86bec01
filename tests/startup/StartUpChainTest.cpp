// The start-up chain as the program runs it: its steps strictly in order, the general settings
// request and the ads SDK start that may not hold it up, and the change to "Title" only when
// the app started in "Main".

#include "tests/startup/StartUpFixture.h"

#include "foundation/transition/SceneTransitionManager.h"

#include <chrono>

namespace startuptest {
namespace {

constexpr const char* kAnalyticsOn = "[Analytics] collection on";
constexpr const char* kAdsStart = "[Ads] start requested";
constexpr const char* kTitleOpen = "Scene transition to 'Title': OpenStart";

bool IsChanging() {
  const Orvessa::SceneTransitionManager* manager = Orvessa::SceneTransitionManager::Instance();
  return manager && manager->transition && manager->transition->IsRunning();
}

// The index of the first line that starts with `prefix`, or -1.
int LineIndex(engine::testing::Headless& h, std::string_view prefix) {
  const std::vector<engine::LogLine> lines = h.Log().Lines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].text.starts_with(prefix)) return static_cast<int>(i);
  return -1;
}

TEST_F(StartUpTest, AGeneralRequestThatTimesOutAfterFiveSecondsIsLoggedAndTheChainGoesOnToTitle) {
  loopback.server.SetDelay(std::chrono::seconds(60));
  Start();
  ASSERT_TRUE(Pump([&] { return HasRequested("GetGeneralList"); }));
  EXPECT_EQ(loopback.server.LastRequest()->fields,
            (std::vector<std::pair<std::string, std::string>>{{"legal_ver", "1"}}));

  // Nothing after the request starts while it waits.
  loopback.now->store(4.9);
  h.RunFrames(30);
  EXPECT_FALSE(HasLine(kAnalyticsOn));
  EXPECT_EQ(services.adNetwork.StartCount(), 0);

  loopback.now->store(5.0);
  ASSERT_TRUE(Pump([&] { return ActiveScene() == "Title"; }, 600));
  const int failed = LineIndex(h, "General取得失敗: ");
  const int analytics = LineIndex(h, kAnalyticsOn);
  const int ads = LineIndex(h, kAdsStart);
  const int appOpen =
      LineIndex(h, "[Attribution] event " + Orvessa::AdjustManager::EventTokens().at("app_open"));
  const int title = LineIndex(h, kTitleOpen);
  ASSERT_GE(failed, 0);
  EXPECT_LT(failed, analytics);
  EXPECT_LT(analytics, ads);
  EXPECT_LT(ads, appOpen);
  EXPECT_LT(appOpen, title);
  // The retention measurement ran between analytics and the ads: its first start is stored.
  EXPECT_TRUE(h.GetSettings().HasKey("Login_8_24.FirstTime"));
  // Both invokers were made and started loading.
  EXPECT_NE(services.ads.adInterstitial(), nullptr);
  EXPECT_NE(services.ads.adVideo(), nullptr);
  EXPECT_TRUE(h.Log().UnhandledTexts().empty());
}

TEST_F(StartUpTest, AnAdsSdkThatNeverAnswersHoldsTheChainFiveSecondsAtMost) {
  services.adNetwork.HoldStart();
  Start();
  ASSERT_TRUE(Pump([&] { return services.adNetwork.StartCount() == 1; }));
  const engine::DateTime askedAt = h.GetEngine().GetDeviceClock().Now();

  h.RunFrames(4 * 60);
  EXPECT_EQ(AppOpenCount(), 0);
  EXPECT_FALSE(HasLine(kTitleOpen));

  ASSERT_TRUE(h.RunUntil([&] { return AppOpenCount() == 1; }, 2 * 60));
  EXPECT_NEAR((h.GetEngine().GetDeviceClock().Now() - askedAt).TotalSeconds(), 5.0, 0.1);
  EXPECT_TRUE(HasLine("AdMobの初期化が5秒以内に終わりませんでした。"));
  // The invokers are set up all the same.
  EXPECT_FALSE(HasLine("SDK初期化がされてないか失敗してるので広告を表示できません。"));
  EXPECT_NE(services.ads.adInterstitial(), nullptr);
  ASSERT_TRUE(h.RunUntil([&] { return ActiveScene() == "Title"; }, 120));
}

TEST_F(StartUpTest, RunsOncePerRunWhateverScenesFollow) {
  Start();
  ASSERT_TRUE(Pump([&] { return ActiveScene() == "Title"; }));
  // The title screen goes on to Home and back; the start-up manager, kept across the changes,
  // never runs the chain again. Home lifts its transition once its home data has answered.
  ASSERT_TRUE(h.RunUntil([] { return !IsChanging(); }, 120));
  Orvessa::SceneTransitionManager::Instance()->StartTransition("Home", false);
  ASSERT_TRUE(h.RunUntil([&] { return ActiveScene() == "Home"; }, 120));
  ASSERT_TRUE(Pump([] { return !IsChanging(); }));
  Orvessa::SceneTransitionManager::Instance()->StartTransition("Title", false);
  ASSERT_TRUE(h.RunUntil([&] { return ActiveScene() == "Title"; }, 120));
  h.RunFrames(60);

  EXPECT_EQ(AppOpenCount(), 1);
  EXPECT_EQ(services.adNetwork.StartCount(), 1);
  EXPECT_EQ(h.Log().Count(kAnalyticsOn), 1u);
  EXPECT_EQ(loopback.server.RequestsTo("GetGeneralList").size(), 1u);
  EXPECT_EQ(h.GetWorld().FindObjectsOfType<Orvessa::Main::MainManager>().size(), 1u);
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"Main", "Title", "Home", "Title"}));
}

TEST_F(StartUpTest, StartedInAnotherSceneItRunsTheChainButStaysThere) {
  // The same managers as "Main", under another name.
  h.GetScenes().Register("Other", [this](engine::World& world) {
    GameScenes::BuildMain(world, services.ForStartUp());
  });
  Start("Other");
  ASSERT_TRUE(Pump([&] { return AppOpenCount() == 1; }));
  EXPECT_FALSE(Orvessa::Main::MainManager::isStartedFromMainScene());
  h.RunFrames(120);
  EXPECT_EQ(ActiveScene(), "Other");
  EXPECT_FALSE(HasLineStartingWith("Scene transition to "));
  EXPECT_TRUE(h.Log().UnhandledTexts().empty());
}

TEST_F(StartUpTest, OnAppLoadSetsTheFrameRateMultiTouchAndLanguageBeforeTheSceneWakes) {
  h.GetEngine().GetApplication().SetSystemLanguage(Localization::English);
  Start();
  EXPECT_TRUE(Orvessa::Main::MainManager::isStartedFromMainScene());
  EXPECT_EQ(h.GetTime().TargetFrameRate(), 60);
  EXPECT_TRUE(h.GetEngine().GetApplication().IsMultiTouchEnabled());
  // A first run chooses the language from the system's and stores it.
  EXPECT_EQ(h.GetSettings().GetInt(Localization::LanguageKey, 0), Localization::English);
}

}  // namespace
}  // namespace startuptest
