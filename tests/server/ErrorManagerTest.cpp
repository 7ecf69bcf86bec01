// The shared error dialog: texts and buttons per reason and scene, the title button, the retry
// button, retries whose owner is gone, and an Open that arrives while the dialog closes.

#include "ServerTestFixture.h"

namespace servertest {
namespace {

using Orvessa::ErrorManager;
using Orvessa::RetryAction;
using Reason = ErrorManager::Reason;

struct DialogCase {
  Reason reason;
  bool hasRetry;
  const char* scene;
  const char* title;
  const char* description;
  const char* titleButton;
  bool isRetryVisible;
};

TEST_F(ServerTest, DialogTextsFollowReasonRetryAndScene) {
  const DialogCase cases[] = {
      {Reason::Maintenance, false, "Title", "error_maintenance", "error_maintenance_text_title", "close", false},
      {Reason::Maintenance, true, "Home", "error_maintenance", "error_maintenance_text", "return_to_title", false},
      {Reason::CommunicationFailure, true, "Title", "error_comm", "error_comm_text", "close", true},
      {Reason::CommunicationFailure, true, "Home", "error_comm", "error_comm_text", "return_to_title", true},
      {Reason::CommunicationFailure, false, "Title", "error_comm", "error_comm_text_return", "close", false},
      {Reason::CommunicationFailure, false, "Game", "error_comm", "error_comm_text_return", "return_to_title", false},
  };
  for (const DialogCase& c : cases) {
    sceneName = c.scene;
    errorManager->Open(c.reason, c.hasRetry ? RetryAction::Unbound([] {}) : RetryAction());
    SCOPED_TRACE(std::string(c.scene) + " " + c.description);
    EXPECT_TRUE(dialog->isActive);
    EXPECT_TRUE(dialog->didPlaySound);
    EXPECT_EQ(dialog->title, c.title);
    EXPECT_EQ(dialog->description, c.description);
    EXPECT_EQ(dialog->titleButton, c.titleButton);
    EXPECT_EQ(dialog->isRetryVisible, c.isRetryVisible);
  }
}

TEST_F(ServerTest, UnknownReasonKeepsTextsButSetsButtons) {
  errorManager->Open(Reason::Maintenance);
  errorManager->Open(static_cast<Reason>(7), RetryAction::Unbound([] {}));
  EXPECT_EQ(dialog->description, "error_maintenance_text");
  EXPECT_TRUE(dialog->isRetryVisible);
}

TEST_F(ServerTest, TitleButtonForcesTheTitleSceneOutsideItAndOnlyClosesOnIt) {
  errorManager->Open(Reason::Maintenance);
  errorManager->OnClickTitleButton();
  EXPECT_EQ(transitions, (std::vector<std::string>{"Title,force"}));
  EXPECT_TRUE(dialog->isClosing);  // the animated close

  dialog->EndClose();
  transitions.clear();
  sceneName = "Title";
  errorManager->Open(Reason::Maintenance);
  errorManager->OnClickTitleButton();
  EXPECT_TRUE(transitions.empty());
  EXPECT_TRUE(dialog->isClosing);
}

struct Owner : engine::Component {
  int runs = 0;
};

TEST_F(ServerTest, RetryHeldThroughAWeakHandleDoesNothingOnceItsOwnerIsGone) {
  engine::GameObject& object = h.GetWorld().CreateObject("Screen");
  Owner& owner = object.AddComponent<Owner>();
  engine::Ref<Owner> handle(owner);
  errorManager->Open(Reason::CommunicationFailure, RetryAction::For<Owner>(owner, [](Owner& o) { ++o.runs; }));
  errorManager->OnClickRetryButton();
  EXPECT_EQ(handle->runs, 1);

  errorManager->Open(Reason::CommunicationFailure, RetryAction::For<Owner>(owner, [](Owner& o) { ++o.runs; }));
  h.GetWorld().Destroy(object);
  h.RunFrames(1);
  ASSERT_FALSE(handle.IsAlive());
  h.Log().Clear();
  errorManager->OnClickRetryButton();
  EXPECT_FALSE(dialog->isActive);
  EXPECT_EQ(h.Log().Texts(engine::LogLevel::Warning),
            (std::vector<std::string>{"ErrorManager: リトライ先のオブジェクトは既に破棄されています"}));
}

TEST_F(ServerTest, OpenDuringTheCloseIsShownAfterIt) {
  errorManager->Open(Reason::Maintenance);
  errorManager->OnClickTitleButton();
  ASSERT_TRUE(dialog->isClosing);
  int retries = 0;
  errorManager->Open(Reason::CommunicationFailure, RetryAction::Unbound([&] { ++retries; }));
  EXPECT_EQ(dialog->openCount, 1);  // not yet: the close still runs
  h.RunFrames(2);
  EXPECT_EQ(dialog->openCount, 1);
  dialog->EndClose();
  h.RunFrames(1);
  EXPECT_EQ(dialog->openCount, 2);
  EXPECT_TRUE(dialog->isActive);
  EXPECT_EQ(dialog->description, "error_comm_text");
  errorManager->OnClickRetryButton();
  EXPECT_EQ(retries, 1);
}

TEST_F(ServerTest, ErrorManagerSurvivesSceneChangesAndIsFound) {
  EXPECT_EQ(ErrorManager::Instance(), errorManager);
  EXPECT_TRUE(errorManager->GetGameObject().IsKeptAcrossScenes());
}

}  // namespace
}  // namespace servertest
