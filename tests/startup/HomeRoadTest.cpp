/*
 * Walks a returning player from the title through the home screen's start-up and into a two-card
 * game, on a headless game against the loopback server. Each step pumps frames until a scene or
 * dialog is ready and then taps a button by its canvas path. The server's requests and the saved
 * card count show at the end that the choice made in the dialog arrived.
 */
#include "foundation/data/SaveData.h"
#include "foundation/transition/SceneTransitionManager.h"
#include "home/HomeManager.h"
#include "home/loginbonus/LoginBonusDialog.h"
#include "home/news/NewsDialog.h"
#include "home/ready/ReadyDialog.h"
#include "shop/roulette/RouletteDialog.h"
#include "tests/startup/StartUpFixture.h"
#include "tests/support/Tap.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/AccountSession.h"

namespace startuptest {
namespace {

// Also false while there is no manager or no transition yet, so callers pair it with a check of
// the active scene.
bool IsChanging() {
  const Orvessa::SceneTransitionManager* manager = Orvessa::SceneTransitionManager::Instance();
  return manager && manager->transition && manager->transition->IsRunning();
}

class HomeRoadTest : public StartUpTest {
protected:
  // Looked up afresh on each call, since polling starts before the home scene exists; null until
  // then.
  Orvessa::Home::HomeManager* Home() {
    return h.GetWorld().FindObjectOfType<Orvessa::Home::HomeManager>();
  }
  bool Tap(std::string_view path) { return testsupport::Tap(h, ui, path); }
};

TEST_F(HomeRoadTest,
       AReturningPlayerGoesThroughTheHomeStartUpAndStartsATwoCardGameFromTheReadyDialog) {
  const testserver::Account account = loopback.RegisterOnDevice();
  // Bingo coins for two cards of the first stage.
  loopback.server.WithState([&account](testserver::AccountStore& store) {
    testserver::AccountSession session(store, account.generateId);
    session.User().free_ticket = 1000;
    session.Save();
    return 0;
  });

  Start();
  ASSERT_TRUE(Pump([this] { return ActiveScene() == "Title" && !IsChanging(); }));
  ASSERT_TRUE(Tap("Canvas/SafeArea/StartButton"));
  // Today's login bonus is closed without receiving it, the day's roulette unspun and the news
  // unread.
  ASSERT_TRUE(Pump(
      [this] {
        // A dialog is closed only once it has finished opening. The condition is polled every
        // time, so the three can turn up in any order.
        if (Home() && Home()->loginBonusDialog && Home()->loginBonusDialog->dialog->IsOpenEnd()) {
          Tap("Canvas/LoginBonusDialog/Root/Panel/CloseButton");
        }
        if (Home() && Home()->rouletteDialog && Home()->rouletteDialog->dialog->IsOpenEnd()) {
          Tap("Canvas/RouletteDialog/Root/Panel/CloseButton");
        }
        if (Home() && Home()->newsDialog && Home()->newsDialog->dialog->IsOpenEnd())
          Tap("Canvas/NewsDialog/Root/Panel/CloseButton");
        return ActiveScene() == "Home" && Home() && Home()->IsStartUpDone();
      },
      3000));
  EXPECT_TRUE(HasRequested("LoadHome"));
  EXPECT_FALSE(IsChanging());

  ASSERT_TRUE(Tap("Canvas/SafeArea/PlayButton"));
  auto* ready = h.GetWorld().FindObjectOfType<Orvessa::Home::ReadyDialog>();
  ASSERT_NE(ready, nullptr);
  ASSERT_TRUE(Pump([ready] { return ready->dialog->IsOpenEnd(); }));
  // The second toggle stands for two cards, which is checked below in the request and in the save.
  ready->toggles[1]->Toggle()->SetIsOn(true);
  ASSERT_TRUE(Tap("Canvas/ReadyDialog/Root/Panel/PlayButton"));
  ASSERT_TRUE(Pump([this] { return ActiveScene() == "Game"; }));
  const auto rivals = loopback.server.RequestsTo("GetRival");
  ASSERT_EQ(rivals.size(), 1u);
  EXPECT_EQ(rivals[0].fields.back(), (std::pair<std::string, std::string>{"card_num", "2"}));
  EXPECT_EQ(SaveData::CardNumSave(), 2);
  EXPECT_TRUE(h.Log().UnhandledTexts().empty());
}

}  // namespace
}  // namespace startuptest
