/*
 * Follows the way from the home screen's play button through the ready dialog into the Game scene,
 * against the local server. The tests first shape the account, then arrive at home, open the
 * dialog and tap its play button, and the account must be ready before the arrival. They judge the
 * outcome by the active scene, the stored card count and the number of GetRival requests. Other
 * tests cover what can come in between, such as the coin use prompt and the ad offer, and the home
 * screen's back key and language.
 */
#include <string>

#include "engine/ui/Toggle.h"
#include "foundation/dialog/AppQuitDialog.h"
#include "home/HandOver.h"
#include "home/ready/BingoReadyButton.h"
#include "home/ready/ReadyDialog.h"
#include "records/testing/MasterData.h"
#include "services/ads/AdRewardGUIController.h"
#include "services/ads/BingoCoinAdButton.h"
#include "tests/dialogs/PlayedSounds.h"
#include "tests/home/HomeFixture.h"

namespace hometest {
namespace {

using Orvessa::Home::ReadyDialog;

constexpr const char* kPlayButton = "Canvas/SafeArea/PlayButton";
constexpr const char* kReadyPlayButton = "Canvas/ReadyDialog/Root/Panel/PlayButton";

// Stages count from 1 and the list from 0, so stage 1 reads element 0. The index is not checked,
// so the stage has to exist.
int StagePrice(int stage) {
  return (*Orvessa::fixtures::Stages())[static_cast<size_t>(stage - 1)]->price;
}

class ReadyFlowTest : public HomeTest {
protected:
  // Looks the dialog up anew on each call and dereferences it unchecked, so it may be called only
  // while the home scene is loaded.
  ReadyDialog& Ready() { return *m_Headless.GetWorld().FindObjectOfType<ReadyDialog>(); }
  // At home with the start-up done; the play button opens the ready dialog.
  void OpenReadyDialog() {
    ArriveAtHome();
    ASSERT_TRUE(RunUntilStartUpDone());
    ASSERT_TRUE(Tap(kPlayButton));
    ASSERT_TRUE(RunUntil([this] { return Ready().dialog->IsOpenEnd(); }));
  }
  // One card is toggle 0 and four cards are toggle 3.
  void ChooseCards(int cards) {
    Ready().toggles[static_cast<size_t>(cards - 1)]->Toggle()->SetIsOn(true);
  }
};

struct CoinCase {
  int cards;
  int bingoCoins;  // above or below the price by this many
  bool isEnough;
};

class BingoCoinCheckTest : public ReadyFlowTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(BingoCoinCheckTest, LetsThePlayerStartOnlyWithTheBingoCoinsForTheChosenCards) {
  const CoinCase c = GetParam();
  // The price grows with the cards. The case {2, -1} gives the player twice the stage's price less
  // one, which is just too little.
  const int price = StagePrice(1) * c.cards;
  LoggedInAccount([&](Orvessa::UserDto& user) {
    // The stage is fixed because the expected price is read from stage 1, and ticket is 0 so that
    // free_ticket is the whole balance.
    user.current_stage = 1;
    user.ticket = 0;
    user.free_ticket = price + c.bingoCoins;
  });
  OpenReadyDialog();
  EXPECT_EQ(Ready().toggles[static_cast<size_t>(c.cards - 1)]->Price(), price);
  ChooseCards(c.cards);
  ASSERT_TRUE(Tap(kReadyPlayButton));
  // The shortage ends the attempt before anything is sent or stored: the card count stays 1 even
  // when 2 or 4 cards were chosen.
  if (!c.isEnough) {
    m_Headless.RunFrames(5);
    EXPECT_TRUE(Ready().shortagePopUp->IsActive());
    EXPECT_TRUE(Ready().bingoCoinAdButton->finger->IsActiveSelf());
    EXPECT_TRUE(m_Loopback.server.RequestsTo("GetRival").empty());
    EXPECT_EQ(SaveData::CardNumSave(), 1) << "nothing is stored";
    return;
  }
  // Checked straight after the tap, before the wait for the Game scene.
  EXPECT_EQ(SaveData::CardNumSave(), c.cards) << "stored before the rivals arrive";
  EXPECT_EQ(Orvessa::Home::HandOver::TotalUserCardNum(), c.cards);
  ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Game"; }));
  const auto rivals = m_Loopback.server.RequestsTo("GetRival");
  ASSERT_EQ(rivals.size(), 1u);
  // The card count is the last field of the rival request.
  EXPECT_EQ(rivals[0].fields.back().second, std::to_string(c.cards));
}

// The cases lie on both sides of the limit: a balance equal to the price is enough, one coin less
// is not.
INSTANTIATE_TEST_SUITE_P(Cards, BingoCoinCheckTest,
                         ::testing::Values(CoinCase{1, 0, true}, CoinCase{1, -1, false},
                                           CoinCase{2, -1, false}, CoinCase{2, 0, true},
                                           CoinCase{3, 5, true}, CoinCase{4, -1, false},
                                           CoinCase{4, 0, true}));

TEST_F(ReadyFlowTest, UnlimitedBingoCoinsPassTheCheckWithNone) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.ticket = 0;
    user.free_ticket = 0;
    // The end lies five hours ahead, so the unlimited time is running while both balances are 0.
    // Four cards make the check as hard as it gets.
    user.unlimited_ticket_end_datetime = engine::DateTime::UtcNow().AddHours(5);
  });
  OpenReadyDialog();
  ChooseCards(4);
  ASSERT_TRUE(Tap(kReadyPlayButton));
  ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Game"; }));
  EXPECT_EQ(m_Loopback.server.RequestsTo("GetRival").size(), 1u);
}

TEST_F(ReadyFlowTest, TheStoredCardCountIsChosenWhenTheDialogOpensAndADoubleTapStartsOneGame) {
  // Stored before the dialog opens, because the choice is read at the opening. Three cards are
  // toggle 2.
  SaveData::SetCardNumSave(3);
  LoggedInAccount([](Orvessa::UserDto& user) { user.free_ticket = 1000; });
  OpenReadyDialog();
  EXPECT_TRUE(Ready().toggles[2]->Toggle()->IsOn());
  EXPECT_FALSE(Ready().toggles[0]->Toggle()->IsOn());
  ASSERT_TRUE(Tap(kReadyPlayButton));
  // The second tap's result is not checked, as it need not hit anything once the first has started
  // the game. The extra frames later give a second request time to appear.
  m_Ui.Tap(kReadyPlayButton);
  ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Game"; }));
  m_Headless.RunFrames(10);
  EXPECT_EQ(m_Loopback.server.RequestsTo("GetRival").size(), 1u);
  EXPECT_EQ(SaveData::CardNumSave(), 3);
}

TEST_F(ReadyFlowTest,
       AFailedRivalRequestKeepsTheTransitionUpBehindTheErrorDialogAndItsRetryGoesOn) {
  LoggedInAccount([](Orvessa::UserDto& user) { user.free_ticket = 1000; });
  OpenReadyDialog();
  m_Loopback.server.SetHttpError(500);
  ASSERT_TRUE(Tap(kReadyPlayButton));
  ASSERT_TRUE(RunUntil([this] { return m_ErrorDialog->IsActive(); }));
  EXPECT_TRUE(m_ErrorDialog->IsRetryVisible());
  // The transition must not lift when the request fails, since the retry goes on from there into
  // the Game scene.
  EXPECT_TRUE(IsTransitionRunning());
  m_Loopback.server.SetHttpError(0);
  m_ErrorManager->OnClickRetryButton();
  ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Game"; }));
  // The failed request is counted too, so one failure and one retry make two.
  EXPECT_EQ(m_Loopback.server.RequestsTo("GetRival").size(), 2u);
}

TEST_F(ReadyFlowTest, TheCoinUsePromptShowsOnceDueAndThenWaitsForSevenMoreLoginBonuses) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.coin = 5000;
    // Both lists hold nine zeros, so the player owns no item of any kind, free or paid.
    user.free_item_list = std::vector<std::int32_t>(9, 0);
    user.paid_item_list = std::vector<std::int32_t>(9, 0);
    // A player without items is offered the special bundle at random; it has just ended here.
    user.specialbundle_end_datetime = engine::DateTime::UtcNow();
  });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  auto* prompt = m_Headless.GetWorld().FindObjectOfType<Orvessa::Home::CoinUseInductionDialog>();
  // A count of 7 makes the prompt due. Showing it sets the count to 0, so the next tap on the play
  // button goes on to the ready dialog.
  ASSERT_EQ(SaveData::CoinUseInductionCount(), 7);
  ASSERT_TRUE(Tap(kPlayButton));
  EXPECT_TRUE(prompt->IsActive());
  EXPECT_FALSE(Ready().IsActive()) << "the prompt takes the tap";
  EXPECT_EQ(SaveData::CoinUseInductionCount(), 0);
  EXPECT_EQ(prompt->priceText->Text(),
            "x" + std::to_string((*GameData::MstCoinExchangeList())[0]->price));
  // The prompt is closed only after its opening has ended, and has to be gone before the button
  // below is tapped again.
  ASSERT_TRUE(RunUntil([prompt] { return prompt->dialog->IsOpenEnd(); }));
  prompt->Close();
  ASSERT_TRUE(RunUntil([prompt] { return !prompt->IsActive(); }));
  ASSERT_TRUE(Tap(kPlayButton));
  EXPECT_TRUE(Ready().IsActive());
}

TEST_F(ReadyFlowTest, HoldingOneItemShowsNoCoinUsePrompt) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.coin = 5000;
    // A single item at index 3 is enough to keep the prompt away. The first tap opens the ready
    // dialog, and the count stays at 7 because nothing has used it up.
    user.free_item_list = std::vector<std::int32_t>{0, 0, 0, 1, 0, 0, 0, 0, 0};
    user.paid_item_list = std::vector<std::int32_t>(9, 0);
  });
  OpenReadyDialog();
  EXPECT_EQ(SaveData::CoinUseInductionCount(), 7);
}

}  // namespace
}  // namespace hometest

namespace hometest {
namespace {

TEST_F(ReadyFlowTest, TheBingoCoinAdButtonOffersItsRewardOverTheReadyDialog) {
  LoggedInAccount([](Orvessa::UserDto& user) {
    user.ticket = 0;
    user.free_ticket = 0;
  });
  OpenReadyDialog();
  // With both balances at 0 this tap leads to the shortage, which switches on the finger at the ad
  // button.
  ASSERT_TRUE(Tap(kReadyPlayButton));
  ASSERT_TRUE(Ready().bingoCoinAdButton->finger->IsActiveSelf())
      << "the shortage points at the ad button";
  ASSERT_TRUE(RunUntil([this] { return Ready().shortagePopUp->IsOpenEnd(); }));
  // The pop-up has to be gone before the ad button is tapped. That tap opens the offer and
  // switches the finger off.
  Ready().shortagePopUp->Close();
  ASSERT_TRUE(RunUntil([this] { return !Ready().shortagePopUp->IsActive(); }));
  ASSERT_TRUE(Tap("Canvas/ReadyDialog/Root/Panel/BingoCoinAdButton"));
  auto* offer = m_Headless.GetWorld().FindObjectOfType<Orvessa::AdRewardGUIController>();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->rewardConfirmDialog->IsActive());
  EXPECT_EQ(offer->getRewardNum->Text(), "x10");
  EXPECT_FALSE(Ready().bingoCoinAdButton->finger->IsActiveSelf());
}

TEST_F(HomeTest, TheBackKeyOpensTheQuitDialogOnTheHomeScreen) {
  LoggedInAccount();
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  m_Ui.PressBack();
  m_Headless.RunFrames(2);
  auto* quit = m_Headless.GetWorld().FindObjectOfType<Orvessa::AppQuitDialog>();
  ASSERT_NE(quit, nullptr);
  EXPECT_TRUE(quit->IsActive());
}

TEST_F(HomeTest, TheHomeScreenFollowsThePlayersLanguage) {
  LoggedInAccount();
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  auto* play = m_Ui.FindUiObject("Canvas/SafeArea/PlayButton/Text");
  ASSERT_NE(play, nullptr);
  const std::string japanese = play->GetComponent<engine::Label>()->Text();
  EXPECT_FALSE(japanese.empty());
  Localization::SetLanguage(Localization::English);
  // The same label changes without a reload and without a frame in between, so the text has to
  // follow the language at once.
  EXPECT_EQ(play->GetComponent<engine::Label>()->Text(), Localization::GetText("home_play"));
  EXPECT_NE(play->GetComponent<engine::Label>()->Text(), japanese);
}

}  // namespace
}  // namespace hometest
