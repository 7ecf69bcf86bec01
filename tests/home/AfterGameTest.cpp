/*
 * Puts a finished game's results into GameManager, enters the home scene and follows what its
 * start-up shows. Account and results must both be in place before ArriveAtHome, because the
 * start-up works from them and leaves the two GameManager slots null at the end. The tests step
 * frames with RunUntil, tap the panels that wait for the player, and compare positions in the log
 * to prove the order of effects that are over too soon to observe directly.
 */
#include <string>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/widgets/UserLevelView.h"
#include "foundation/widgets/VolumeText.h"
#include "game/ResultDataUtility.h"
#include "game/result/CollectionReward.h"
#include "game/result/LevelUpDialog.h"
#include "home/collection/CollectionItem.h"
#include "home/collection/CollectionListDialog.h"
#include "tests/home/HomeFixture.h"

namespace hometest {
namespace {

using Orvessa::CollectionRewardDetailDto;
using Orvessa::CollectionRewardDto;
using Orvessa::Home::CollectionListDialog;

// Home entered after a finished game: the account before the game's rewards and the results.
class AfterGameTest : public HomeTest {
protected:
  // Returns the same reward object that ResultDataUtility was given, so a test can still add
  // level-up and collection rows to it after this call, provided it does so before ArriveAtHome.
  std::shared_ptr<Orvessa::ResultRewardDto> FinishedGame(const Orvessa::UserDto& before,
                                                         int placeTickets, int coins) {
    // A deep copy, since the caller's record is a local that it may go on changing.
    Orvessa::GameManager::PreUserDto() = before.CreateDeepCopiedUserDto();
    auto reward = std::make_shared<Orvessa::ResultRewardDto>();
    // The ticket entry and the coin row exist even for amounts of 0, so a test passing 0, 0 covers
    // a gain of nothing rather than an empty result.
    reward->get_tickets = wire::OrderedIntMap{{1, placeTickets}};
    auto coinRow = std::make_shared<Orvessa::GetCoinDto>();
    coinRow->num = coins;
    reward->getCoinDtos = std::vector<wire::Ptr<Orvessa::GetCoinDto>>{coinRow};
    Orvessa::GameManager::ResultDataUtility() =
        std::make_shared<Orvessa::ResultDataUtility>(Orvessa::GameDataMpo{}, reward);
    return reward;
  }

  Orvessa::Result::LevelUpDialog& LevelUp() { return *Home()->levelUpDialog; }
  Orvessa::Result::CollectionReward& Collection() { return *Home()->collectionReward; }
  // Asks for the state in the hierarchy, so a panel that is active itself but lies under a hidden
  // parent counts as not shown. No panel at all counts the same.
  bool IsCollectionShown() {
    const engine::GameObject* panel = Collection().panel.Get();
    return panel && panel->IsActiveInHierarchy();
  }
  // The player's tap on a control of a panel, found by name below it.
  bool TapBelow(const engine::GameObject& root, std::string_view name) {
    // The first match in depth-first order is tapped through its full path; false means that no
    // button below the root has this name.
    for (engine::Button* button : ButtonsBelow(root)) {
      if (button->GetGameObject().Name() == name) return Tap(button->GetGameObject().Path());
    }
    return false;
  }
  static std::vector<engine::Button*> ButtonsBelow(const engine::GameObject& root) {
    std::vector<engine::Button*> found;
    // The root's own button comes first, then each child's subtree in child order.
    if (auto* button = root.GetComponent<engine::Button>()) found.push_back(button);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
      for (engine::Button* below : ButtonsBelow(root.Child(i))) found.push_back(below);
    }
    return found;
  }
};

// Piece(4, true, 0) is a new piece worth no tickets; Piece(2, false, 20) is a repeat whose 20
// tickets show up later as PlayBingoCoinGetEffect(20).
wire::Ptr<CollectionRewardDetailDto> Piece(std::int32_t id, bool isNew, std::int32_t tickets) {
  auto piece = std::make_shared<CollectionRewardDetailDto>();
  piece->get_collection_id = id;
  piece->new_collection = isNew;
  piece->return_type = isNew ? 0 : 6;  // a repeated piece turned into bingo coins
  piece->return_ticket = tickets;
  return piece;
}

TEST_F(AfterGameTest, TheGainsTheLevelMeterAndTheRealPanelsPlayInOrderThenTheHandOverIsCleared) {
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
  const auto reward = FinishedGame(before, 70, 25);
  auto level = std::make_shared<Orvessa::ExpLevelUpRewardDto>();
  level->level = 2;
  // The panel and the effect show the sum over all slots: 1 + 2 gives "+3" and
  // PlayItemGetEffect(3).
  level->get_item = std::vector<std::int32_t>{1, 0, 2, 0, 0, 0, 0, 0, 0};
  level->get_ticekt = 10;
  reward->expLevelUpRewardDtos = std::vector<wire::Ptr<Orvessa::ExpLevelUpRewardDto>>{level};
  auto won = std::make_shared<CollectionRewardDto>();
  won->rank = 1;
  won->collectionRewardDetailDtos =
      std::vector<wire::Ptr<CollectionRewardDetailDto>>{Piece(4, true, 0), Piece(2, false, 20)};
  reward->collectionRewardDtos = std::vector<wire::Ptr<CollectionRewardDto>>{won};
  ArriveAtHome();
  ASSERT_TRUE(RunUntil([this] { return Home() && Home()->getDataEnd; }));
  // The screen first shows the account as it stood before the game.
  EXPECT_EQ(Home()->bingoCoinVolumeText->CurrentVolume(), before.GetTotalTicket());

  // The level-up panel, after the game's gains, waits for the player.
  ASSERT_TRUE(RunUntil([this] { return LevelUp().dialog->IsOpenEnd(); }));
  // LinePosition gives -1 for a line that was not logged, so the comparison also fails when the
  // coin effect did not play.
  EXPECT_GT(LinePosition("UserAssetsEffect.PlayCoinGetEffect(25)"),
            LinePosition("UserAssetsEffect.PlayBingoCoinGetEffect(70)"));
  EXPECT_EQ(LevelUp().preLevelText->Text(), "1");
  EXPECT_EQ(LevelUp().afterLevelText->Text(), "2");
  EXPECT_EQ(LevelUp().getBingoCoinNumText->Text(), "+10");
  EXPECT_EQ(LevelUp().getSkillNumText->Text(), "+3");
  // Two seconds at 60 frames each: time enough for a second panel to come up if it did not wait
  // for the tap.
  m_Headless.RunFrames(120);
  EXPECT_FALSE(IsCollectionShown()) << "one panel at a time";
  ASSERT_TRUE(TapBelow(LevelUp().GetGameObject(), "CloseButton"));

  // Then the collection reward, its conversions' gains played, until the player collects.
  ASSERT_TRUE(RunUntil(
      [this] { return IsCollectionShown() && Collection().tapToCollect->IsInteractable(); }));
  EXPECT_TRUE(LevelUp().End());
  EXPECT_GT(LinePosition("UserAssetsEffect.PlayItemGetEffect(3)"),
            LinePosition("UserAssetsEffect.PlayBingoCoinGetEffect(10)"));
  EXPECT_GT(LinePosition("UserAssetsEffect.PlayBingoCoinGetEffect(20)"),
            LinePosition("UserAssetsEffect.PlayItemGetEffect(3)"));
  EXPECT_EQ(Collection().NewCollectionIdList(), (std::vector<std::int32_t>{4}));
  EXPECT_EQ(Collection().OverlapNodes().size(), 1u);
  // The fixture closes the piggy bank as soon as it is open, so the log is the dependable trace of
  // whether it came.
  EXPECT_FALSE(Logged("PiggyBankDialog.Open")) << "nothing goes on before the collect";
  ASSERT_TRUE(TapBelow(Collection().GetGameObject(), "TapToCollect"));

  // Then the new piece flies into its slot of the collection grid, before anything else.
  CollectionListDialog& grid = *Home()->collectionListDialog.Get();
  ASSERT_TRUE(RunUntil([&grid] { return grid.dialog->IsActive(); }));
  EXPECT_TRUE(Collection().End());
  const int owned = static_cast<int>(before.GetCollectionList().size());
  EXPECT_EQ(grid.currentShowCollectionNum, owned) << "the grid as it was before the game";
  EXPECT_FALSE(Logged("PiggyBankDialog.Open"));
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_FALSE(grid.dialog->IsActive());
  // The stored account's collection was not edited for this test, so the one extra piece comes
  // from the reward's fly-in.
  EXPECT_EQ(grid.currentShowCollectionNum, owned + 1);
  ASSERT_GE(grid.cloneList.size(), 4u);
  EXPECT_TRUE(grid.cloneList[3]->lockAnimator->CurrentStateInfo().IsName(
      Orvessa::Home::CollectionItem::kUnlockState))
      << "piece 4's lock opened";
  EXPECT_TRUE(Logged("PiggyBankDialog.Open"));
  EXPECT_EQ(Home()->userLevelView->levelNumText->Text(), "2")
      << "the meter rolled to the new record";
  EXPECT_EQ(Orvessa::GameManager::PreUserDto(), nullptr);
  EXPECT_EQ(Orvessa::GameManager::ResultDataUtility(), nullptr);
}

TEST_F(AfterGameTest, NoLevelUpPanelWithoutANewLevelNoPiecesPanelWithoutPiecesAndNoPiggyBank) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.level = 1;
    user.current_exp = 60;
    user.bank_volume = 3000;
  });
  // Only current_exp differs from the stored record, 40 against 60. Level and bank_volume are
  // equal on both sides, so there is no new level and no growth of the bank to show.
  Orvessa::UserDto before = *StoredUser();
  before.current_exp = 40;
  FinishedGame(before, 0, 0);
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_FALSE(LevelUp().dialog->IsActive());
  // The two panels differ when they have nothing to show: the level-up panel's End() stays false,
  // while the collection reward's turns true. Waiting for LevelUp().End() without a new level
  // would therefore run out of frames.
  EXPECT_FALSE(LevelUp().End()) << "never shown";
  EXPECT_TRUE(Collection().End()) << "ended at once: nothing was won";
  EXPECT_FALSE(IsCollectionShown());
  EXPECT_TRUE(Home()->collectionListDialog->cloneList.empty()) << "the grid never opened";
  EXPECT_FALSE(Logged("PlayBingoCoinGetEffect")) << "a gain of 0 plays nothing";
  EXPECT_FALSE(Logged("PiggyBankDialog.Open"));
}

}  // namespace
}  // namespace hometest
