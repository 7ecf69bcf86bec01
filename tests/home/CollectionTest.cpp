// The collection grid: owned and missing pieces of a stage, slots reused by position, and the
// fly-in of new pieces with its timing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Transform.h"
#include "foundation/scenes/SceneBuilding.h"
#include "game/GameManager.h"
#include "home/collection/CollectionItem.h"
#include "home/collection/CollectionListDialog.h"
#include "tests/home/HomeFixture.h"
#include "tests/support/TaskOutcome.h"

namespace hometest {
namespace {

using Orvessa::Home::CollectionItem;
using Orvessa::Home::CollectionListDialog;

// Opens the collection grid on a home screen that has already settled, so that what a test sees
// comes from its own call and not from the start-up. The last test needs only the canvas, to move
// one element on its own.
class CollectionTest : public HomeTest {
protected:
  // At home on stage 3, nothing else to show; stages 1 to 3 hold 6, 9 and 6 pieces.
  void ArriveOnStage3(const std::string& collection) {
    // Current stage and collection string belong together: "2_5" means pieces 2 and 5 of stage 3,
    // while the stages below count as complete.
    LoggedInAccount([&collection](Orvessa::UserDto& user) {
      user.current_stage = 3;
      user.current_collection = collection;
      user.last_login_bonus_date = engine::DateTime::UtcNow();
    });
    SaveData::SetLastNewsId(NewestNews());
    ArriveAtHome();
    ASSERT_TRUE(RunUntilStartUpDone());
    // Written into the stage records before a test opens the grid, which takes its number of slots
    // from them; stage 2 reads pieces[1], hence 9.
    const int pieces[] = {6, 9, 6};
    for (int stage = 1; stage <= 3; ++stage)
      GameData::GetStage(stage)->collection_num = pieces[stage - 1];
  }
  CollectionListDialog& Grid() { return *Home()->collectionListDialog.Get(); }
  bool GridShown() {
    return RunUntil([this] { return Grid().dialog->IsOpenEnd(); });
  }
  // The shown slots: "o" for a picture, "x" for a lock.
  std::string Slots() {
    // Surplus slots are inactive and skipped, so the length of the string is the number of pieces
    // shown. With pieces 2 and 5 of 6 owned it reads "xoxxox".
    std::string slots;
    for (const auto& slot : Grid().cloneList) {
      if (!slot->GetGameObject().IsActiveSelf()) continue;
      slots += slot->lockObj->IsActiveSelf() ? "x" : "o";
    }
    return slots;
  }
  std::string Count() { return Grid().collectNumText->Text(); }
};

TEST_F(CollectionTest, AStageBelowTheCurrentOneShowsEveryPieceOwned) {
  ArriveOnStage3("2_5");
  Grid().Open(2, GameData::UserDto());
  ASSERT_TRUE(GridShown());
  EXPECT_EQ(Slots(), "ooooooooo");
  EXPECT_EQ(Count(), "9 / 9");
  EXPECT_EQ(Grid().stageNumText->Text(), "ステージ2のコレクション");
  // Index 4 is the fifth piece, and the name is built from stage and piece: stage 2, piece 5. The
  // likeness to the account's "2_5" is chance, as that lists two pieces of stage 3.
  EXPECT_EQ(Grid().cloneList[4]->CollectionName(), "image_collection_2_5");
}

TEST_F(CollectionTest, TheCurrentStageShowsItsOwnedPiecesAndLocksTheRest) {
  ArriveOnStage3("2_5");
  Grid().Open(3, GameData::UserDto());
  // Read without running a frame: Open has filled the slots and the count by the time it returns,
  // while the dialog is still opening.
  EXPECT_EQ(Slots(), "xoxxox");
  EXPECT_EQ(Count(), "2 / 6");
  // Until the open has played a missing piece's picture is hidden; then it lies under its lock.
  EXPECT_FALSE(Grid().cloneList[0]->collectionImage->IsEnabled());
  ASSERT_TRUE(GridShown());
  // The pictures may be switched on just after the dialog reports itself open, hence one more
  // frame.
  m_Headless.RunFrames(1);
  EXPECT_TRUE(Grid().cloneList[0]->collectionImage->IsEnabled());
}

TEST_F(CollectionTest, ASmallerStageReusesTheSlotsAndHidesTheSurplus) {
  ArriveOnStage3("");
  Grid().Open(2, GameData::UserDto());
  ASSERT_EQ(Grid().cloneList.size(), 9u);
  // The address is kept to show that Set refills the existing slot objects; an equal list size
  // alone would not rule out new ones.
  const CollectionItem* first = Grid().cloneList[0].Get();
  Grid().Set(1, *GameData::UserDto());
  EXPECT_EQ(Grid().cloneList.size(), 9u);
  EXPECT_EQ(Grid().cloneList[0].Get(), first);
  EXPECT_EQ(Slots(), "oooooo");
  EXPECT_FALSE(Grid().cloneList[6]->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(Grid().cloneList[8]->GetGameObject().IsActiveSelf());
}

TEST_F(CollectionTest, TheFlyInLandsTheLastPieceFirstAndCountsUpAfterEachArrival) {
  ArriveOnStage3("1_2_3_4");
  // The live record already owns 1 to 4. The grid has to start from PreUserDto's "1_2", or pieces
  // 3 and 4 would lie open before they fly in.
  auto before = std::make_shared<Orvessa::UserDto>(*GameData::UserDto());
  before->current_collection = "1_2";
  Orvessa::GameManager::PreUserDto() = before;
  Grid().moveTime = 1.0f;
  Grid().PlayGetCollection({3, 4});
  ASSERT_TRUE(GridShown());
  EXPECT_EQ(Slots(), "ooxxxx") << "the stage as it was before the game";
  EXPECT_EQ(Count(), "2 / 6");
  EXPECT_FALSE(Grid().closeButton->IsActiveSelf());

  const auto lockPlayed = [this](int piece) {
    return Grid()
        .cloneList[static_cast<size_t>(piece - 1)]
        ->lockAnimator->CurrentStateInfo()
        .IsName(CollectionItem::kUnlockState);
  };
  // The condition is checked every frame, so the run stops as the count reaches 3, between the two
  // landings, when piece 4's lock has played and piece 3's has not.
  ASSERT_TRUE(RunUntil([this] { return Count() == "3 / 6"; }));
  EXPECT_TRUE(lockPlayed(4)) << "piece 4 landed first";
  EXPECT_FALSE(lockPlayed(3));
  ASSERT_TRUE(RunUntil([this] { return Count() == "4 / 6"; }));
  EXPECT_TRUE(lockPlayed(3));
  ASSERT_TRUE(RunUntil([this] { return Grid().dialog->IsCloseEnd(); }));
  EXPECT_FALSE(Grid().filter->IsActiveSelf());
  // This test filled the global slot itself, so it empties it too and leaves no earlier account
  // for a later arrival.
  Orvessa::GameManager::PreUserDto() = nullptr;
}

TEST_F(CollectionTest, APieceTravelsAFixedShareOfItsDistanceEachFrameAndEndsOnItsTarget) {
  ArriveOnStage3("");
  engine::GameObject& canvas = Home()->GetGameObject();
  engine::GameObject& piece =
      SceneBuilding::MakeElement(canvas, "Piece", engine::RectLayout::Centred({0, 0}, {10, 10}));
  engine::GameObject& slot =
      SceneBuilding::MakeElement(canvas, "Slot", engine::RectLayout::Centred({300, 0}, {10, 10}));
  const auto x = [&piece] { return engine::Transform::Of(piece)->Position().x; };
  const auto target = engine::Transform::Of(slot)->Position().x;
  const float start = x();
  const auto moved = testsupport::Start(CollectionListDialog::Move(piece, slot, 5.0f));
  // Taken from measured positions, so the check holds whatever scale the canvas applies to the 300
  // units between the two.
  const float step = (target - start) / 300.0f;  // 1/60 s of 5 s
  // The task makes its first step as it starts, before any frame is run. Hence 9 more frames make
  // 10 steps, and 289 after that make 299 of 300.
  EXPECT_NEAR(x() - start, step, 1e-3f);
  m_Headless.RunFrames(9);
  EXPECT_NEAR(x() - start, 10 * step, 1e-2f);
  m_Headless.RunFrames(289);
  EXPECT_FALSE(moved->Succeeded()) << "not before 5 s";
  m_Headless.RunFrames(3);
  EXPECT_TRUE(moved->Succeeded());
  // An exact comparison: the end position is the target itself and not the sum of 300 rounded
  // steps.
  EXPECT_EQ(x(), target);
}

}  // namespace
}  // namespace hometest
