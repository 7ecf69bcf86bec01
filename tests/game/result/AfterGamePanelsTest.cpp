/*
 * Drives the level-up dialog and the collection reward panel in a bare scene and checks their
 * texts, nodes, effects and end state. A test enters the scene through OpenPanels, passes a
 * hand-built ResultRewardDto to one panel's Show, runs frames until the panel is ready, then taps
 * its button and waits for End. The user kept in GameData is shared state, which OpenPanels fills
 * before the scene is entered. The icon test at the end needs no scene, as it calls a static
 * function.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/result/AfterGamePanels.h"
#include "game/result/CollectionReward.h"
#include "game/result/GetCollectionNode.h"
#include "game/result/LevelUpDialog.h"
#include "services/effects/UserAssetsEffect.h"
#include "tests/game/result/ResultScreenFixture.h"

namespace resulttest {
namespace {

using Orvessa::CollectionRewardDetailDto;
using Orvessa::CollectionRewardDto;
using Orvessa::ResultRewardDto;
using Orvessa::Result::CollectionReward;
using Orvessa::Result::LevelUpDialog;

// The panels alone in a scene, as Home holds them, after a game on stage 2.
class AfterGamePanelsTest : public ResultScreenTest {
protected:
  static constexpr const char* kPanelsOnly = "PanelsOnly";

  // Registering stores a builder under the scene's name; the canvas and panels come into being
  // when OpenPanels moves to that scene. The effect component sits on the same canvas and is
  // handed to Build, which is how the gain effects checked below reach the log.
  AfterGamePanelsTest() {
    m_Headless.GetScenes().Register(kPanelsOnly, [](engine::World& world) {
      engine::GameObject& canvas = SceneBuilding::MakeCanvas(world, "Canvas", 0);
      Orvessa::Result::AfterGamePanels::Build(canvas,
                                              canvas.AddComponent<Orvessa::UserAssetsEffect>());
    });
  }

  // Leaves a test with the scene active and its transition closed. It returns void because the
  // ASSERT macros leave the enclosing function with a bare return.
  void OpenPanels(std::int32_t levelAfter = 1) {
    StartMain();
    auto user = std::make_shared<Orvessa::UserDto>();
    user->current_stage = 2;
    user->level = levelAfter;
    // The user has to be in place before the transition starts, so that the panels find the stage
    // and level from their first frame.
    GameData::SetUserDto(user);
    Orvessa::SceneTransitionManager::Instance()->StartTransition(kPanelsOnly, false);
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == kPanelsOnly && LevelUp(); }));
    const auto closed =
        testsupport::Start(Orvessa::SceneTransitionManager::Instance()->CloseTransition());
    ASSERT_TRUE(RunUntil([&] { return closed->isDone; }));
  }

  // Searches the current world on each call, so it gives null until the panel's scene has been
  // built; OpenPanels waits on exactly that.
  LevelUpDialog* LevelUp() { return m_Headless.GetWorld().FindObjectOfType<LevelUpDialog>(); }
  CollectionReward* Collection() {
    return m_Headless.GetWorld().FindObjectOfType<CollectionReward>();
  }

  // A member rather than a local, so it is capturing before the test body starts and still holds
  // the messages when the body ends.
  engine::LogCapture m_Log;
};

// An unset reference reads as "(none)", so a label that was not wired fails a comparison with a
// readable text instead of a null access.
std::string Text(const engine::Ref<engine::Label>& label) {
  return label.Get() ? label->Text() : "(none)";
}

// A return type of 0 stands for a repeated piece that was turned into nothing; the caller fills in
// the returned amount that goes with any other type.
wire::Ptr<CollectionRewardDetailDto> Piece(std::int32_t id, bool isNew,
                                           std::int32_t returnType = 0) {
  auto piece = std::make_shared<CollectionRewardDetailDto>();
  piece->get_collection_id = id;
  piece->new_collection = isNew;
  piece->return_type = returnType;
  return piece;
}

TEST_F(AfterGamePanelsTest, TwoLevelsShowTheLevelsAndTheSumsOfTheirRewards) {
  OpenPanels(5);
  std::vector<wire::Ptr<Orvessa::ExpLevelUpRewardDto>> levels;
  // Each row is a level, nine item counts and the bingo coins. The sums expected below are 50 + 30
  // = 80 coins and (1 + 2) + 1 = 4 items.
  for (const auto& [level, items, tickets] :
       {std::tuple{4, std::vector<std::int32_t>{1, 0, 2, 0, 0, 0, 0, 0, 0}, 50},
        std::tuple{5, std::vector<std::int32_t>{0, 1, 0, 0, 0, 0, 0, 0, 0}, 30}}) {
    auto row = std::make_shared<Orvessa::ExpLevelUpRewardDto>();
    row->level = level;
    row->get_item = items;
    row->get_ticekt = tickets;
    levels.push_back(row);
  }
  const auto reward = std::make_shared<ResultRewardDto>();
  reward->expLevelUpRewardDtos = std::move(levels);
  // The level before the game comes from this separate user; the level after it, 5, is both the
  // stored user's level and that of the last row.
  Orvessa::UserDto before;
  before.level = 3;
  LevelUp()->Show(*reward, before);
  EXPECT_EQ(Text(LevelUp()->preLevelText), "3");
  EXPECT_EQ(Text(LevelUp()->afterLevelText), "5");
  EXPECT_EQ(Text(LevelUp()->getBingoCoinNumText), "+80");
  EXPECT_EQ(Text(LevelUp()->getSkillNumText), "+4");
  // The tap waits for the open animation to finish, and the panel must not count as ended while it
  // is still up.
  ASSERT_TRUE(RunUntil([this] { return LevelUp()->dialog.Get()->IsOpenEnd(); }));
  EXPECT_FALSE(LevelUp()->End());

  ASSERT_TRUE(TapOn("CloseButton"));
  ASSERT_TRUE(RunUntil([this] { return LevelUp()->End(); }, 600));
  // The gain effects ran for both sums, the bingo coins first.
  const auto warnings = m_Log.Texts(engine::LogLevel::Debug);
  const auto coins =
      std::find(warnings.begin(), warnings.end(), "UserAssetsEffect.PlayBingoCoinGetEffect(80)");
  const auto items =
      std::find(warnings.begin(), warnings.end(), "UserAssetsEffect.PlayItemGetEffect(4)");
  // Both finds must have succeeded before the positions mean anything: a missing item message
  // would give end(), which also lies after the coins.
  EXPECT_TRUE(coins != warnings.end() && items != warnings.end() && coins < items);
}

TEST_F(AfterGamePanelsTest, NothingWonEndsTheCollectionRewardAtOnce) {
  OpenPanels();
  auto reward = std::make_shared<ResultRewardDto>();
  const auto shown = testsupport::Start(Collection()->Show(reward));
  // No frame has run since Start, so this holds only if Show finishes in its first step.
  EXPECT_TRUE(shown->isDone);
  EXPECT_TRUE(Collection()->End());
  EXPECT_FALSE(Collection()->panel.Get()->IsActiveSelf());
  EXPECT_TRUE(Collection()->NewCollectionIdList().empty());
}

// Seven pieces go in: 2 and the bonus 9 are new, while 3, 4, 5 and 6 are repeated. The new ones
// and the repeated ones end up in separate node lists, each in the order of the rewards.
TEST_F(AfterGamePanelsTest, RepeatedPiecesShowWhatTheyWereTurnedIntoAndTheBonusComesLast) {
  OpenPanels();
  auto reward = std::make_shared<ResultRewardDto>();
  auto first = std::make_shared<CollectionRewardDto>();
  first->rank = 1;
  auto coin = Piece(4, false, 5);
  coin->return_coin = 10;
  auto ticket = Piece(5, false, 6);
  ticket->return_ticket = 20;
  auto items = Piece(6, false, 2);
  // The counts add up to 1 + 2 = 3, the amount shown, while the icon follows the first filled
  // place, index 2, hence "icon_skill_3".
  items->return_item = std::vector<std::int32_t>{0, 0, 1, 0, 0, 0, 2, 0, 0};
  *first->collectionRewardDetailDtos = {Piece(2, true), Piece(3, false, 0), coin};
  auto second = std::make_shared<CollectionRewardDto>();
  second->rank = 2;
  *second->collectionRewardDetailDtos = {ticket, items};
  *reward->collectionRewardDtos = {first, second};
  reward->bonusCollectionDto = Piece(9, true);

  const auto shown = testsupport::Start(Collection()->Show(reward));
  // The button stays locked while the pieces are being revealed, so a tap cannot close the panel
  // halfway.
  EXPECT_FALSE(Collection()->tapToCollect.Get()->IsInteractable());
  ASSERT_TRUE(RunUntil([&] { return shown->isDone; }, 600));
  EXPECT_TRUE(Collection()->tapToCollect.Get()->IsInteractable());
  EXPECT_EQ(Collection()->NewCollectionIdList(), (std::vector<std::int32_t>{2, 9}));
  ASSERT_EQ(Collection()->NewNodes().size(), 2u);
  EXPECT_EQ(Collection()->NewNodes()[0]->CollectionName(), "image_collection_2_2");

  struct Expected {
    bool isShown;
    // Empty when the node was given no icon, which differs from an icon with an empty name.
    std::optional<std::string> icon;
    std::string amount;
  };
  const std::vector<Expected> expected = {{false, std::nullopt, "+0"},
                                          {true, "icon_coin", "+10"},
                                          {true, "icon_bingocoin", "+20"},
                                          {true, "icon_skill_3", "+3"}};
  // Stops the test on a wrong count, because the loop below indexes both lists with the same k.
  ASSERT_EQ(Collection()->OverlapNodes().size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const auto& node = *Collection()->OverlapNodes()[k];
    SCOPED_TRACE("repeated piece " + std::to_string(k));
    EXPECT_EQ(node.IsOverlapShown(), expected[k].isShown);
    EXPECT_EQ(node.OverlapSprite(), expected[k].icon);
    EXPECT_EQ(Text(node.overlapText), expected[k].amount);
  }
  // The totals add up what the repeated pieces returned; the new pieces give nothing to them.
  EXPECT_EQ(Collection()->TotalCoin(), 10);
  EXPECT_EQ(Collection()->TotalTicket(), 20);
  EXPECT_EQ(Collection()->TotalItem(), 3);
  EXPECT_FALSE(
      Collection()->newGetCollectionNode.Get()->GetGameObject().IsActiveSelf());  // templates
                                                                                  // hidden

  ASSERT_TRUE(TapOn("TapToCollect"));
  ASSERT_TRUE(RunUntil([this] { return Collection()->End(); }, 120));
  EXPECT_FALSE(Collection()->panel.Get()->IsActiveSelf());
}

TEST(CollectionRewardTest, TheItemIconIsTheFirstKindWithACount) {
  // Index 2 wins over the larger count at index 6: position decides, not amount, and the number in
  // the name is the index plus one.
  EXPECT_EQ(CollectionReward::GetItemSprite({0, 0, 1, 0, 0, 0, 4, 0, 0}), "icon_skill_3");
  EXPECT_EQ(CollectionReward::GetItemSprite({5, 0, 0, 0, 0, 0, 0, 0, 0}), "icon_skill_1");
  EXPECT_EQ(CollectionReward::GetItemSprite(std::vector<std::int32_t>(9, 0)), std::nullopt);
}

}  // namespace
}  // namespace resulttest
