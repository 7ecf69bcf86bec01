/*
 * Runs the home scene headless and checks what it draws from the player's record: sprites from the
 * atlases, countdown badges, the roulette icon, the piggy bank and the sale rows. Each scene test
 * prepares the account, arrives at home and waits for the start-up to finish before it reads a
 * widget. Later changes are written straight to GameData, and some frames are run so that the
 * screen can pick them up. AtlasOf builds small atlases whose lookup counts make the sprite cache
 * visible.
 */
#include <string>

#include "engine/assets/SpriteAtlas.h"
#include "engine/ui/Label.h"
#include "foundation/widgets/RewardWidgets.h"
#include "shop/offers/SaleBundleLeftTimeView.h"
#include "shop/offers/SaleState.h"
#include "shop/piggybank/PiggyBankView.h"
#include "tests/home/HomeFixture.h"

namespace hometest {
namespace {

using Orvessa::Home::AtlasType;

// An atlas that holds two names and counts how often it is asked.
std::shared_ptr<engine::SpriteAtlas> AtlasOf(std::string name,
                                             std::initializer_list<std::string> sprites) {
  auto atlas = std::make_shared<engine::SpriteAtlas>(std::move(name));
  for (const std::string& spriteName : sprites) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = spriteName;
    atlas->Add(sprite);
  }
  return atlas;
}

// The scene's atlases are replaced after the start-up, so both counts begin at 0 and include just
// the requests made here. The sprite names must be ones the start-up has not cached already.
TEST_F(HomeTest, TheSpriteCacheAsksEachAtlasOnceAndKeepsTheFirstAnswerOfAName) {
  LoggedInAccount();
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  HomeManager& home = *Home();
  auto ui = AtlasOf("UI", {"shared_name", "ui_only"});
  auto dialog = AtlasOf("Dialog", {"shared_name", "icon_skill_rare_4"});
  home.uiAtlas = ui;
  home.dialog = dialog;

  const engine::SpritePtr first = home.GetSprite(AtlasType::UI, "shared_name");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(home.GetSprite(AtlasType::Dialog, "shared_name"), first)
      << "the first atlas's answer stays";
  // The cache goes by name alone: the UI atlas answered "shared_name" first, so the Dialog atlas
  // is not consulted even when the caller asks for it.
  EXPECT_EQ(dialog->LookupCount(), 0u);

  EXPECT_EQ(home.GetSprite(AtlasType::UI, "missing"), nullptr);
  EXPECT_EQ(home.GetSprite(AtlasType::UI, "missing"), nullptr);
  // One lookup for "shared_name" and one for "missing". The second request for "missing" is
  // answered by the remembered null.
  EXPECT_EQ(ui->LookupCount(), 2u) << "a missing name is asked for once";

  // This must come before the UI request for "ui_only" below: had the null been cached under that
  // name, the later request would get it too.
  EXPECT_EQ(home.GetSprite(AtlasType::Effect, "ui_only"), nullptr)
      << "the home scene has no Effect atlas";
  EXPECT_EQ(ui->LookupCount(), 2u);
  EXPECT_NE(home.GetSprite(AtlasType::UI, "ui_only"), nullptr)
      << "the Effect request cached nothing";

  ASSERT_NE(home.GetIconRareSprite(4), nullptr);
  EXPECT_EQ(home.GetIconRareSprite(4)->name, "icon_skill_rare_4");
  // "ui_only" is cached by now, yet the answer is null, so a type without an atlas is turned away
  // before the cache is read.
  EXPECT_EQ(home.GetSprite(static_cast<AtlasType>(9), "ui_only"), nullptr);
}

TEST_F(HomeTest, EveryFrameTheBoostBadgesCountDownOnTheServerClock) {
  const engine::DateTime now = engine::DateTime::UtcNow();
  LoggedInAccount([now](Orvessa::UserDto& user) {
    user.unlimited_ticket_end_datetime = now.AddHours(-1);
    user.unlimited_item_end_datetime = now.AddHours(3);
    user.daub_end_datetime = now.AddMinutes(2);
  });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  const HomeManager& home = *Home();
  // Fatal on failure, because the next lines index the list.
  ASSERT_EQ(home.ticket.size(), 1u);
  EXPECT_FALSE(home.ticket[0]->parentObj->IsActiveSelf()) << "ended an hour ago";
  EXPECT_TRUE(home.ticket[0]->deactiveObj->IsActiveSelf());
  EXPECT_TRUE(home.item[0]->parentObj->IsActiveSelf());
  const std::string daubBefore = home.daub[0]->timer->Text();
  // 305 frames are about five seconds at 60 a second: enough to change the text, and well within
  // the two minutes given to daub.
  m_Headless.RunFrames(61 * 5);
  EXPECT_NE(home.daub[0]->timer->Text(), daubBefore) << "the badge follows the clock";
}

TEST_F(HomeTest, TheBundleBadgesShowTheirWindowAndHideOnceItIsOver) {
  const engine::DateTime now = engine::DateTime::UtcNow();
  LoggedInAccount([now](Orvessa::UserDto& user) {
    user.specialbundle_end_datetime = now.AddHours(2);
    // Short enough to run out during the test, but it must outlast the start-up, because the badge
    // is first expected to be visible.
    user.stage3bundle_end_datetime = now.AddSeconds(3);
    user.insert_datetime = now.AddDays(-8);  // the rookie week is over
  });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  const HomeManager& home = *Home();
  EXPECT_TRUE(home.specialBundleView->saleObj->IsActiveSelf());
  // The window was two hours when the account was made. Some time has passed since, so the hours
  // read 01, as in 01:59.
  EXPECT_EQ(home.specialBundleView->timerText->Text().substr(0, 2), "01");
  EXPECT_FALSE(home.rookieBundleView->saleObj->IsActiveSelf());
  EXPECT_TRUE(home.stage3BundleView->saleObj->IsActiveSelf());
  m_Headless.RunFrames(60 * 4);
  EXPECT_FALSE(home.stage3BundleView->saleObj->IsActiveSelf()) << "its window ran out";
}

TEST_F(HomeTest, TheRouletteIconShowsWhileASpinIsLeftToday) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    // No free spin and no purchase is left, so paid_roulette_count alone decides whether the icon
    // shows.
    user.free_roulette_play = 1;
    user.paid_roulette_buy = 3;
    user.paid_roulette_count = 0;
  });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  m_Headless.RunFrames(1);
  EXPECT_FALSE(Home()->rouletteIcon->IsActiveSelf()) << "free spins used, none to buy, none bought";
  GameData::UserDto()->paid_roulette_count = 1;
  m_Headless.RunFrames(1);
  EXPECT_TRUE(Home()->rouletteIcon->IsActiveSelf());
}

TEST_F(HomeTest, ThePiggyBankResetMovesOnAWeekOnceItsCountdownRunsOutAndEmptiesTheJar) {
  LoggedInAccount([](Orvessa::UserDto& user) { user.bank_volume = 1200; });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  const engine::DateTime reset = GameData::NextBankResetDateTime();
  EXPECT_GT(reset, TimeManager::GetServerDateTime()) << "the server's next reset";
  EXPECT_EQ(GameData::UserDto()->bank_volume, 1200);
  EXPECT_FALSE(Home()->piggyBankView->timerTexts[0]->Text().empty());

  // The countdown reaches the reset: the jar empties and the reset moves on once.
  GameData::NextBankResetDateTime() = TimeManager::GetServerDateTime().AddSeconds(2);
  // Copied before the frames run, because the reset time is overwritten when it moves on. The time
  // of day is dropped: due at 15:20 on the 3rd, the next reset is 09:00 on the 10th.
  const engine::DateTime due = GameData::NextBankResetDateTime();
  m_Headless.RunFrames(60 * 3);
  EXPECT_EQ(GameData::UserDto()->bank_volume, 0);
  EXPECT_EQ(GameData::NextBankResetDateTime(), due.Date().AddDays(7).AddHours(9));
  // The jar is refilled so that a second emptying would show; with 0 in it the check would pass
  // either way.
  GameData::UserDto()->bank_volume = 5;
  GameData::NextBankResetDateTime() = TimeManager::GetServerDateTime().AddSeconds(-1);
  m_Headless.RunFrames(10);
  EXPECT_EQ(GameData::UserDto()->bank_volume, 5) << "once per arrival";
}

TEST_F(HomeTest, ASaleRowOfAnUnknownProductMatchesNothingAndIsReportedOnce) {
  LoggedInAccount();
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  auto row = std::make_shared<Orvessa::SaleItemDto>();
  row->product_id = "com.example.unknown";
  // Placed at the front, so a search that gave up at the unknown row would not reach the known
  // ones behind it. Thirty frames give the report time to repeat if it were made on each pass.
  GameData::MstSaleItemDtoList()->insert(GameData::MstSaleItemDtoList()->begin(), row);
  m_Headless.RunFrames(30);
  EXPECT_EQ(m_Headless.Log().Count("SaleState: unknown product id com.example.unknown"), 1u);
  EXPECT_TRUE(Orvessa::Shop::SaleState::GetSalePurchaseLimitData(Orvessa::ProductId::Starterbundle)
                  .CanPurchase)
      << "the known rows still count";
}

}  // namespace
}  // namespace hometest
