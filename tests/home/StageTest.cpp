/*
 * Checks how the player's stage and collected pieces shape the home screen: the dissolve of the
 * background, the stage label, the stage list and the clearing of a full collection. A collection
 * is a string of piece numbers joined by underscores, put into the account before arrival.
 * AllPieces writes such a string and StagePieces gives the number a stage needs, so the cases
 * follow the fixtures. A clear runs from arrival through one server request and the reward dialog
 * to the player's tap, and only then does the start-up go on.
 */
#include <string>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEffects.h"
#include "foundation/widgets/RewardWidgets.h"
#include "home/stage/StageClearDialog.h"
#include "home/stage/StageInfoView.h"
#include "home/stage/StageList.h"
#include "records/testing/MasterData.h"
#include "tests/dialogs/PlayedSounds.h"
#include "tests/home/HomeFixture.h"
#include "testserver/HomeEndpoints.h"

namespace hometest {
namespace {

constexpr const char* kNextButton = "Canvas/StageClearDialog/Root/Panel/NextButton";

// AllPieces(3) gives "1_2_3". A count of 0 or less gives an empty string.
std::string AllPieces(int count) {
  std::string pieces;
  for (int i = 1; i <= count; ++i) pieces += (i > 1 ? "_" : "") + std::to_string(i);
  return pieces;
}

// Stages are numbered from 1 and the list from 0, so the argument must lie between 1 and the
// number of stages.
int StagePieces(int stage) {
  return (*Orvessa::fixtures::Stages())[static_cast<size_t>(stage - 1)]->collection_num;
}

// The pieces held, the pieces the stage has, and the dissolve value expected for them.
struct DissolveCase {
  int collected;
  int total;
  float value;
};

// DissolveValue is static and is given the user directly, so these cases need no home scene, just
// a stage list in GameData.
class DissolveValueTest : public ::testing::TestWithParam<DissolveCase>,
                          private testsupport::FreshGame {};

TEST_P(DissolveValueTest, FollowsTheBandsOfTheCollectedShare) {
  const DissolveCase c = GetParam();
  // The first stage of this list gets the case's total, which is why the user below is on stage 1.
  GameData::MstStageList() = Orvessa::fixtures::Stages(3);
  (*GameData::MstStageList())[0]->collection_num = c.total;
  Orvessa::UserDto user;
  user.current_stage = 1;
  // A player without pieces has no collection value at all here, as opposed to an empty string.
  user.current_collection =
      c.collected ? std::optional<std::string>(AllPieces(c.collected)) : std::nullopt;
  EXPECT_FLOAT_EQ(HomeManager::DissolveValue(user), c.value);
}

// The value moves in steps: 2 of 10 gives 0, 3 of 10 gives 0.35 and 6 of 10 gives 0.7. More pieces
// than the total stay at 1, and a stage with a total of 0 gives 0 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(Bands, DissolveValueTest,
                         ::testing::Values(DissolveCase{3, 10, 0.35f}, DissolveCase{6, 10, 0.7f},
                                           DissolveCase{2, 10, 0.0f}, DissolveCase{10, 10, 1.0f},
                                           DissolveCase{12, 10, 1.0f}, DissolveCase{0, 10, 0.0f},
                                           DissolveCase{5, 0, 0.0f}));

TEST_F(HomeTest, ACompleteCollectionClearsTheStageShowsItsRewardsAndOpensTheNextStage) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.current_stage = 1;
    user.current_collection = AllPieces(StagePieces(1));
  });
  // Taken before arrival, because the clear raises the totals that are compared with it below.
  const auto before = StoredUser();
  ArriveAtHome();
  // Home() is null until the scene exists, so it is tested before the dialog is reached through
  // it.
  ASSERT_TRUE(RunUntil([this] { return Home() && Home()->stageClearDialog->dialog->IsOpenEnd(); }));
  EXPECT_EQ(m_Loopback.server.RequestsTo("CompleteCollection").size(), 1u);
  EXPECT_EQ(CountPlayed(m_Ui, "se_stage_complete"), 1u);

  // The gains are the totals after minus before, one entry per kind that grew.
  const testserver::StageReward reward =
      testserver::StageRewardOf(*(*Orvessa::fixtures::Stages())[0]);
  const auto& clear = *Home()->stageClearDialog;
  ASSERT_TRUE(clear.getItemNodes[0]->GetGameObject().IsActiveSelf());
  EXPECT_EQ(clear.getItemNodes[0]->volumeText->Text(), "x" + std::to_string(reward.ticket));
  // Items share one entry, with their gains added up: three times itemEach.
  EXPECT_EQ(clear.getItemNodes[1]->volumeText->Text(), "x" + std::to_string(3 * reward.itemEach));
  EXPECT_EQ(clear.getItemNodes[2]->volumeText->Text(), "x" + std::to_string(reward.coin));
  EXPECT_EQ(Home()->nextButtonText->Text(), Localization::GetText("go_to_next"));
  // The client's record is on stage 2 while the reward dialog is still open, before the player
  // taps.
  EXPECT_EQ(GameData::UserDto()->current_stage, 2);
  EXPECT_EQ(GameData::UserDto()->GetTotalTicket(), before->GetTotalTicket() + reward.ticket);
  EXPECT_FALSE(Home()->IsStartUpDone()) << "the start-up waits for the player";
  EXPECT_FALSE(Logged("LoginBonusDialog.Open"));

  // Two taps: the change to the next stage plays once.
  ASSERT_TRUE(Tap(kNextButton));
  // The result of the second tap is left unchecked; what counts is that the sound below is played
  // once.
  m_Ui.Tap(kNextButton);
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_EQ(CountPlayed(m_Ui, "se_new_stage"), 1u);
  EXPECT_TRUE(Home()->stageClearPlayed);
  EXPECT_FALSE(Home()->stageChangeAnimator->GetGameObject().IsActiveSelf());
  // Once the change is over, the old stage stays in beforeBg, and the new one is in the background
  // and, in grey, in afterBg. Dissolve is at 0 for the new stage.
  EXPECT_EQ(Home()->backgroundImage->GetSprite()->name, "bg_stage_2");
  EXPECT_EQ(Home()->afterBg->GetSprite()->name, "bg_stage_2_grayscale");
  EXPECT_EQ(Home()->beforeBg->GetSprite()->name, "bg_stage_1");
  EXPECT_FLOAT_EQ(Home()->currentDissolve, 0.0f);
  m_Headless.RunFrames(70);  // the stage label follows a moment after the dialog closed
  EXPECT_EQ(Home()->stageInfoView->stageText->Text(), "Stage 2");
  EXPECT_EQ(StoredUser()->current_stage, 2);
  EXPECT_TRUE(Logged("OfferHandler.OpenStage3ClearBundleOfferDiaog"))
      << "the stage-3 offer's turn after a clear";
  // Log positions prove the order: the stage-3 offer gets its turn before the starter and rookie
  // offers.
  EXPECT_LT(LinePosition("OfferHandler.OpenStage3ClearBundleOfferDiaog"),
            LinePosition("OfferHandler.OpenStarterAndRookieOfferDialog"));
}

TEST_F(HomeTest, ClearingTheLastStageClosesWithoutTheChangeToANextStage) {
  // Taken from the fixtures, so the test stays on the final stage if stages are added.
  const int last = static_cast<int>(Orvessa::fixtures::Stages()->size());
  LoggedInAccount([last](Orvessa::UserDto& user) {
    user.current_stage = last;
    user.current_collection = AllPieces(StagePieces(last));
  });
  ArriveAtHome();
  ASSERT_TRUE(RunUntil([this] { return Home() && Home()->stageClearDialog->dialog->IsOpenEnd(); }));
  EXPECT_EQ(Home()->nextButtonText->Text(), Localization::GetText("close"));
  ASSERT_TRUE(Tap(kNextButton));
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_EQ(CountPlayed(m_Ui, "se_new_stage"), 0u);
  // There is no stage to move on to, so the clear is recorded in this flag and current_stage
  // stays. The flag also keeps a full collection from being cleared again, as the cases below
  // show.
  EXPECT_EQ(GameData::UserDto()->last_stage_completed, 1);
  EXPECT_EQ(GameData::UserDto()->current_stage, last);
}

// extraPieces is added to the stage's own count and may be negative. The name becomes part of the
// test's name, so it must be unique and hold no spaces.
struct NoClearCase {
  const char* name;
  int extraPieces;
  int lastStageCompleted;
};

// HomeTest is already a gtest fixture, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class NoStageClearTest : public HomeTest, public ::testing::WithParamInterface<NoClearCase> {};

TEST_P(NoStageClearTest, PlaysNoStageClear) {
  const NoClearCase c = GetParam();
  LoggedInAccount([&c](Orvessa::UserDto& user) {
    user.current_stage = 2;
    user.current_collection = AllPieces(StagePieces(2) + c.extraPieces);
    user.last_stage_completed = c.lastStageCompleted;
  });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_TRUE(m_Loopback.server.RequestsTo("CompleteCollection").empty());
  EXPECT_FALSE(Home()->stageClearDialog->dialog->IsActive());
}

// A clear needs the exact count: one piece too many blocks it just as one too few does. The third
// case has the exact count and is held back by the flag alone.
INSTANTIATE_TEST_SUITE_P(Cases, NoStageClearTest,
                         ::testing::Values(NoClearCase{"OnePieceShort", -1, 0},
                                           NoClearCase{"MorePiecesThanTheStageHas", 1, 0},
                                           NoClearCase{"TheLastStageAlreadyCompleted", 0, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HomeTest, AFailedStageClearCallShowsTheErrorDialogAndEndsTheStartUp) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.current_stage = 1;
    user.current_collection = AllPieces(StagePieces(1));
  });
  ArriveAtHome();
  // The error is switched on only after home has its data. Any earlier, the requests of the
  // arrival itself would fail and the clear would not be reached.
  ASSERT_TRUE(RunUntil([this] { return Home() && Home()->getDataEnd; }));
  m_Loopback.server.SetHttpError(500);
  ASSERT_TRUE(RunUntil([this] { return m_ErrorDialog->IsActive(); }));
  EXPECT_FALSE(m_ErrorDialog->IsRetryVisible());
  EXPECT_FALSE(IsOverlayShown());
  // The checks that follow expect nothing to happen, so they need a second of frames in which
  // something could.
  m_Headless.RunFrames(60);
  EXPECT_FALSE(Home()->stageClearDialog->dialog->IsActive());
  EXPECT_FALSE(Home()->IsStartUpDone());
  EXPECT_FALSE(Logged("LoginBonusDialog.Open"));
}

TEST_F(HomeTest, TheStageLabelCountsThePiecesOfTheCurrentStage) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.current_stage = 3;
    // The numbers have a gap, so the label must count the entries: 3 pieces, not the highest
    // number, 5.
    user.current_collection = "1_2_5";
  });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  const Orvessa::Home::StageInfoView& info = *Home()->stageInfoView;
  EXPECT_EQ(info.stageText->Text(), "Stage 3");
  EXPECT_EQ(info.collectionRateText->Text(), "3/" + std::to_string(StagePieces(3)));
  EXPECT_FLOAT_EQ(info.collectionMeterFillImage->FillAmount(),
                  3.0f / static_cast<float>(StagePieces(3)));
  EXPECT_EQ(info.currentStageCache, 3);
  EXPECT_EQ(Home()->backgroundImage->GetSprite()->name, "bg_stage_3");
  // The grey picture of the same stage lies in a separate image, the one used for the dissolve.
  EXPECT_EQ(Home()->backgroundDissolveImage->GetSprite()->name, "bg_stage_3_grayscale");
}

TEST_F(HomeTest, TheStageListLocksTheStagesAheadOfThePlayerAndReusesItsRows) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.current_stage = 3;
    user.current_collection = "1_2";
  });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  ASSERT_TRUE(Tap("Canvas/SafeArea/StageListButton"));
  auto* list = m_Headless.GetWorld().FindObjectOfType<Orvessa::Home::StageListDialog>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->IsActive());
  const size_t stages = GameData::MstStageList()->size();
  ASSERT_EQ(list->createdButtons.size(), stages);
  // Takes a stage number from 1 and returns the row itself, so its address can be compared later.
  const auto row = [list](int stage) -> Orvessa::Home::StageConfirmationButton& {
    return *list->createdButtons[static_cast<size_t>(stage - 1)];
  };
  for (int stage : {1, 2}) {
    EXPECT_TRUE(row(stage).button->IsInteractable()) << stage;
    EXPECT_FALSE(row(stage).uIEffect->IsGrey()) << stage;
    EXPECT_FALSE(row(stage).lockImage->IsActiveSelf()) << stage;
  }
  EXPECT_TRUE(row(3).button->IsInteractable());
  EXPECT_TRUE(row(3).uIEffect->IsGrey()) << "the current stage while incomplete";
  EXPECT_FALSE(row(3).lockImage->IsActiveSelf());
  // The player is on stage 3. Stage 4, the next one, is locked and grey but has no filter; stage
  // 5, two ahead, also has the filter.
  EXPECT_FALSE(row(4).button->IsInteractable());
  EXPECT_TRUE(row(4).lockImage->IsActiveSelf());
  EXPECT_TRUE(row(4).uIEffect->IsGrey());
  EXPECT_FALSE(row(4).lockFilter->IsActiveSelf());
  EXPECT_TRUE(row(5).lockFilter->IsActiveSelf());
  // The account holds pieces of the current stage alone, so an earlier stage is shown as full and
  // a later one as 0.
  EXPECT_EQ(row(1).stageInfoView->collectionRateText->Text(),
            std::to_string(StagePieces(1)) + "/" + std::to_string(StagePieces(1)));
  EXPECT_EQ(row(3).stageInfoView->collectionRateText->Text(),
            "2/" + std::to_string(StagePieces(3)));
  EXPECT_EQ(row(5).stageInfoView->collectionRateText->Text(),
            "0/" + std::to_string(StagePieces(5)));
  EXPECT_EQ(row(2).bg->GetSprite()->name, "bg_stage_2");

  // The address is kept through closing and reopening: an equal address and an unchanged row count
  // show that the rows were reused.
  const Orvessa::Home::StageConfirmationButton* first = &row(1);
  ASSERT_TRUE(RunUntil([list] { return list->dialog->IsOpenEnd(); }));
  list->Close();
  ASSERT_TRUE(RunUntil([list] { return !list->IsActive(); }));
  list->Open();
  EXPECT_EQ(list->createdButtons.size(), stages);
  EXPECT_EQ(&row(1), first) << "rows are made once";
}

}  // namespace
}  // namespace hometest
