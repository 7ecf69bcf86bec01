#include <string>

#include "engine/ui/Label.h"
#include "foundation/widgets/UserLevelView.h"
#include "foundation/widgets/VolumeText.h"
#include "game/ResultDataUtility.h"
#include "tests/home/HomeFixture.h"

namespace hometest {
namespace {

// Home entered after a finished game: the account before the game's rewards and the results.
class AfterGameTest : public HomeTest {
protected:
  void FinishedGame(const Orvessa::UserDto& before, int placeTickets, int coins) {
    Orvessa::GameManager::PreUserDto() = before.CreateDeepCopiedUserDto();
    auto reward = std::make_shared<Orvessa::ResultRewardDto>();
    reward->get_tickets = wire::OrderedIntMap{{1, placeTickets}};
    auto coinRow = std::make_shared<Orvessa::GetCoinDto>();
    coinRow->num = coins;
    reward->getCoinDtos = std::vector<wire::Ptr<Orvessa::GetCoinDto>>{coinRow};
    Orvessa::GameManager::ResultDataUtility() =
        std::make_shared<Orvessa::ResultDataUtility>(Orvessa::GameDataMpo{}, reward);
  }
};

TEST_F(AfterGameTest, TheGainsTheLevelMeterAndThePanelsPlayInOrderThenTheHandOverIsCleared) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.level = 2;
    user.current_exp = 150;
    user.free_ticket = 500;
    user.bank_volume = 3000;
  });
  Orvessa::UserDto before = *StoredUser();
  before.level = 1;
  before.current_exp = 40;
  before.free_ticket = 380;
  before.bank_volume = 2900;
  FinishedGame(before, 70, 25);
  ArriveAtHome();
  ASSERT_TRUE(RunUntil([this] { return Home() && Home()->getDataEnd; }));
  // The screen first shows the account as it stood before the game.
  EXPECT_EQ(Home()->bingoCoinVolumeText->CurrentVolume(), before.GetTotalTicket());
  ASSERT_TRUE(RunUntilStartUpDone());

  const std::vector<std::string> order = {
      "UserAssetsEffect.PlayBingoCoinGetEffect(70)", "UserAssetsEffect.PlayCoinGetEffect(25)",
      "LevelUpDialog.Show", "CollectionReward.Show", "PiggyBankDialog.Open"};
  int previous = -1;
  for (const std::string& step : order) {
    const int position = LinePosition(step);
    EXPECT_GT(position, previous) << step;
    previous = std::max(previous, position);
  }
  EXPECT_EQ(Home()->userLevelView->levelNumText->Text(), "2")
      << "the meter rolled to the new record";
  EXPECT_EQ(Orvessa::GameManager::PreUserDto(), nullptr);
  EXPECT_EQ(Orvessa::GameManager::ResultDataUtility(), nullptr);
}

TEST_F(AfterGameTest, NoLevelUpPanelWithoutANewLevelAndNoPiggyBankWhenTheBankWasFullBefore) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.level = 1;
    user.current_exp = 60;
    user.bank_volume = 3000;
  });
  Orvessa::UserDto before = *StoredUser();
  before.current_exp = 40;
  FinishedGame(before, 0, 0);
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_FALSE(Logged("LevelUpDialog.Show"));
  EXPECT_TRUE(Logged("CollectionReward.Show")) << "shown after every game";
  EXPECT_FALSE(Logged("PlayBingoCoinGetEffect")) << "a gain of 0 plays nothing";
  EXPECT_FALSE(Logged("PiggyBankDialog.Open"));
}

}  // namespace
}  // namespace hometest
