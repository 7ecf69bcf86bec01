// The whole road as the program composes it, from the start in "Main" against the local server:
// a new player accepts the terms, registers and goes into the tutorial game; a returning player
// logs in and goes home.

#include "tests/startup/StartUpFixture.h"

#include "foundation/data/GameData.h"
#include "foundation/data/SaveData.h"
#include "foundation/dialog/Dialog.h"
#include "foundation/time/TimeManager.h"
#include "game/GameManager.h"
#include "testserver/AccountEndpoints.h"
#include "title/TitleManager.h"

namespace startuptest {
namespace {

using Orvessa::Title::TitleManager;

// Plays the game through taps on object paths, pumping frames after each until a scene or dialog
// state is reached. What the device holds before StartToTitle decides the road: with nothing saved
// the start button leads to the terms dialog, with a registered account to the login. The
// analytics and attribution events then tell a first run from a later one.
class WholeRoadTest : public StartUpTest {
protected:
  TitleManager* Title() { return h.GetWorld().FindObjectOfType<TitleManager>(); }
  bool Tap(const std::string& path) { return testsupport::Tap(h, ui, path); }
  void StartToTitle() {
    Start();
    // Title() is null until the title scene has its manager, so the pointer is tested before
    // IsSetUp.
    ASSERT_TRUE(Pump([this] { return Title() && Title()->IsSetUp(); }));
    EXPECT_EQ(AppOpenCount(), 1);
  }
  int FirstOpenCount() const {
    const auto& events = services.platform.analytics.Events();
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const auto& e) { return e.name == "first_open"; }));
  }
};

TEST_F(WholeRoadTest, ANewPlayerAcceptsTheTermsRegistersAndGoesIntoTheTutorial) {
  StartToTitle();
  ASSERT_TRUE(Tap("Canvas/SafeArea/StartButton"));
  ASSERT_TRUE(Pump([this] { return Title()->termsConfirmationDialog->IsOpenEnd(); }));
  // Opening the dialog alone must not register anyone; that waits for the accept button.
  EXPECT_FALSE(HasRequested("UserRegister"));
  ASSERT_TRUE(Tap("Canvas/TermsConfirmationDialog/Root/Panel/AcceptButton"));
  // Pump allows 2000 frames with up to 5 ms of waiting after each, about 10 s in all for the
  // replies.
  ASSERT_TRUE(Pump([this] { return ActiveScene() == "Game"; }));

  EXPECT_TRUE(SaveData::AcceptedTerms());
  EXPECT_TRUE(SaveData::IsUserRegistered());
  EXPECT_TRUE(Orvessa::GameManager::IsTutorial());
  EXPECT_EQ(FirstOpenCount(), 1);
  EXPECT_EQ(AppOpenCount(), 1);
  EXPECT_TRUE(h.Log().UnhandledTexts().empty());
}

TEST_F(WholeRoadTest, AReturningPlayerLogsInAndGoesHome) {
  // Must come before the start, so that the game already finds the ids and the accepted terms when
  // it reads them.
  const testserver::Account account = loopback.RegisterOnDevice();

  StartToTitle();
  ASSERT_TRUE(Tap("Canvas/SafeArea/StartButton"));
  ASSERT_TRUE(Pump([this] { return ActiveScene() == "Home"; }));
  EXPECT_TRUE(HasRequested("UserLogin"));
  ASSERT_NE(GameData::UserDto(), nullptr);
  EXPECT_FALSE(Orvessa::GameManager::IsTutorial());
  EXPECT_EQ(FirstOpenCount(), 0);
  EXPECT_TRUE(h.Log().UnhandledTexts().empty());
}

}  // namespace
}  // namespace startuptest
