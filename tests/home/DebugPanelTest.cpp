/*
 * Presses the buttons of the home screen's debug panel and checks what reaches the loopback
 * server, what it stores and whether the scene loads again. All of it is built only when
 * ORVESSA_HOME_DEBUG_PANEL is defined. Arriving home sends one LoadHome, so a second one marks the
 * reload or the repeated start-up that an action causes.
 */
#include <string>

#include "engine/ui/Label.h"
#include "home/stage/StageClearDialog.h"
#include "records/testing/MasterData.h"
#include "tests/home/HomeFixture.h"

namespace hometest {
namespace {

#ifdef ORVESSA_HOME_DEBUG_PANEL

// Ends in a slash so that a button's name can be appended directly.
constexpr const char* kButtons = "Canvas/SafeArea/DebugPanel/DebugButtons/";

class DebugPanelTest : public HomeTest {
protected:
  // The buttons are reached through the switch, so it is tapped once here and every test starts
  // with them showing.
  void ArriveAsDebugAccount() {
    LoggedInAccount([](Orvessa::UserDto& user) { user.current_stage = 4; }, true);
    ArriveAtHome();
    ASSERT_TRUE(RunUntilStartUpDone());
    ASSERT_TRUE(Home()->debugParentObj->IsActiveSelf());
    ASSERT_TRUE(Tap("Canvas/SafeArea/DebugPanel/SwitchButton"));
    ASSERT_TRUE(Home()->debugButtons->IsActiveSelf());
  }
  void SetCaption(const std::string& text) { Home()->debugStageText->SetText(text); }
};

TEST_F(HomeTest, ThePanelShowsOnlyForADebugAccount) {
  LoggedInAccount();
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  EXPECT_FALSE(Home()->debugParentObj->IsActiveSelf());
}

TEST_F(DebugPanelTest, StageCaptionThreePutsThePlayerOnACompleteStageTwoAndTheReloadPlaysItsClear) {
  ArriveAsDebugAccount();
  SetCaption("3");
  ASSERT_TRUE(Tap(std::string(kButtons) + "StageClearButton"));
  // Home() is null while the scene is being replaced, so it is checked anew on each frame before
  // use.
  ASSERT_TRUE(RunUntil([this] { return Home() && Home()->stageClearDialog->dialog->IsOpenEnd(); }));
  ASSERT_EQ(m_Loopback.server.RequestsTo("DebugUpdateUserData").size(), 1u);
  EXPECT_EQ(m_Loopback.server.RequestsTo("LoadHome").size(), 2u) << "the home scene loaded again";
  EXPECT_EQ(m_Loopback.server.RequestsTo("CompleteCollection").size(), 1u);
  EXPECT_EQ(StoredUser()->current_stage, 3) << "stage 2 cleared on the server";
}

TEST_F(DebugPanelTest, StageCaptionOnePutsThePlayerOnStageOneWithPieceOne) {
  ArriveAsDebugAccount();
  SetCaption("1");
  ASSERT_TRUE(Tap(std::string(kButtons) + "StageClearButton"));
  // The count of 2 tells that the edit has been dealt with, so the stored record can be read.
  ASSERT_TRUE(RunUntil([this] { return m_Loopback.server.RequestsTo("LoadHome").size() == 2; }));
  const auto stored = StoredUser();
  EXPECT_EQ(stored->current_stage, 1);
  EXPECT_EQ(stored->current_collection, "1");
}

TEST_F(DebugPanelTest, ACaptionThatIsNotANumberSendsNothing) {
  ArriveAsDebugAccount();
  // Begins with a valid number, so a parser that stopped at the first letter would take it as
  // stage 3.
  SetCaption("3a");
  ASSERT_TRUE(Tap(std::string(kButtons) + "StageClearButton"));
  // There is no event to wait for when nothing is sent, so half a second of frames stands in for
  // it.
  m_Headless.RunFrames(30);
  EXPECT_TRUE(m_Loopback.server.RequestsTo("DebugUpdateUserData").empty());
}

TEST_F(DebugPanelTest, TheLoginBonusActionMovesTheBonusDateBackAndRunsTheStartUpAgainInTheScene) {
  ArriveAsDebugAccount();
  const HomeManager* scene = Home();
  ASSERT_TRUE(Tap(std::string(kButtons) + "LoginBonusButton"));
  // IsStartUpDone was already true after the arrival; without the request count the wait could end
  // before the second run began.
  ASSERT_TRUE(RunUntil([this] {
    return m_Loopback.server.RequestsTo("LoadHome").size() == 2 && Home()->IsStartUpDone();
  }));
  EXPECT_EQ(Home(), scene) << "the same scene";
  EXPECT_TRUE(Home()->homeMpo->loginBonusDto->canReceive);
  EXPECT_FALSE(Home()->stageClearPlayed);
}

TEST_F(DebugPanelTest, TheTutorialSwitchPressedTwiceIsBackWhereItWas) {
  ArriveAsDebugAccount();
  ASSERT_TRUE(Tap(std::string(kButtons) + "TutorialButton"));
  EXPECT_TRUE(Orvessa::GameManager::IsTutorial());
  EXPECT_EQ(Home()->tutorial->Text(), "チュート\nTrue");
  // The flag is global, so the second tap also leaves it off again for whatever runs next.
  ASSERT_TRUE(Tap(std::string(kButtons) + "TutorialButton"));
  EXPECT_FALSE(Orvessa::GameManager::IsTutorial());
  EXPECT_EQ(Home()->tutorial->Text(), "チュート\nFalse");
}

TEST_F(HomeTest, TheServerRefusesTheDebugEditOfAnAccountThatIsNotADebugAccount) {
  LoggedInAccount([](Orvessa::UserDto& user) { user.current_stage = 4; });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  Home()->debugStageText->SetText("3");
  // Called directly, since the panel is hidden for this account and cannot be tapped. The refusal
  // leaves stage 4 stored, yet the home data is still loaded again.
  Home()->DebugStageClear();
  ASSERT_TRUE(RunUntil([this] { return m_Loopback.server.RequestsTo("LoadHome").size() == 2; }));
  EXPECT_EQ(StoredUser()->current_stage, 4);
  EXPECT_TRUE(Logged("DebugUpdateUserData: "));
}

#endif

}  // namespace
}  // namespace hometest
