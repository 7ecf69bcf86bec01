// The shared error dialog: texts and buttons per reason and scene, the title button, the retry
// button, retries whose owner is gone, and an Open that arrives while the dialog closes.

#include "ServerTestFixture.h"

#include "engine/ui/Label.h"
#include "foundation/dialog/LoadingManager.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/transition/SceneTransitionManager.h"

namespace servertest {
namespace {

using Orvessa::ErrorManager;
using Orvessa::RetryAction;
using Reason = ErrorManager::Reason;

// The three texts are localization keys, not the words on the screen; the test looks each one up
// before comparing.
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
  // The rows show what decides each part. The scene alone picks the title button: "close" on
  // Title, "return_to_title" elsewhere. For a communication failure the retry picks the
  // description and the button. Maintenance hides the retry button even when a retry is passed, as
  // the second row does.
  const DialogCase cases[] = {
      {Reason::Maintenance, false, "Title", "error_maintenance", "error_maintenance_text_title",
       "close", false},
      {Reason::Maintenance, true, "Home", "error_maintenance", "error_maintenance_text",
       "return_to_title", false},
      {Reason::CommunicationFailure, true, "Title", "error_comm", "error_comm_text", "close", true},
      {Reason::CommunicationFailure, true, "Home", "error_comm", "error_comm_text",
       "return_to_title", true},
      {Reason::CommunicationFailure, false, "Title", "error_comm", "error_comm_text_return",
       "close", false},
      {Reason::CommunicationFailure, false, "Game", "error_comm", "error_comm_text_return",
       "return_to_title", false},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.description);
    // The scene is entered before the dialog opens, because the texts depend on the scene at that
    // moment.
    EnterScene(c.scene);
    // A default-made action stands for having no retry; the unbound empty lambda is a real one
    // that does nothing.
    errorManager->Open(c.reason, c.hasRetry ? RetryAction::Unbound([] {}) : RetryAction());
    EXPECT_TRUE(dialog->IsActive());
    // Guards the comparisons below: were a key missing from the table and its text empty, an
    // equally empty dialog would pass them.
    for (const char* key : {c.title, c.description, c.titleButton})
      EXPECT_FALSE(Text(key).empty()) << key;
    EXPECT_EQ(dialog->Title(), Text(c.title));
    EXPECT_EQ(dialog->Description(), Text(c.description));
    EXPECT_EQ(dialog->TitleButton(), Text(c.titleButton));
    EXPECT_EQ(dialog->IsRetryVisible(), c.isRetryVisible);
  }
}

// The retry caption is a row of the table like the other texts, and follows a language switch.
TEST_F(ServerTest, TheRetryCaptionFollowsTheLanguage) {
  errorManager->Open(Reason::CommunicationFailure, RetryAction::Unbound([] {}));
  h.RunFrames(1);
  const engine::Label& retry = SceneBuilding::CaptionOf(*errorManager->retryButton);
  EXPECT_EQ(retry.Text(), "リトライ");
  Localization::SetLanguage(Localization::English);
  // The caption has changed without the dialog being opened again.
  EXPECT_EQ(retry.Text(), "Retry");
  errorManager->Open(Reason::CommunicationFailure, RetryAction::Unbound([] {}));
  EXPECT_EQ(dialog->Title(), "Connection Error");
}

// The first Open supplies known texts and no retry button. The value 7 matches no reason, so those
// texts must stay, while the retry button that now appears shows that the second Open still set
// the buttons.
TEST_F(ServerTest, UnknownReasonKeepsTextsButSetsButtons) {
  errorManager->Open(Reason::Maintenance);
  errorManager->Open(static_cast<Reason>(7), RetryAction::Unbound([] {}));
  EXPECT_EQ(dialog->Description(), Text("error_maintenance_text"));
  EXPECT_TRUE(dialog->IsRetryVisible());
}

TEST_F(ServerTest, TitleButtonForcesTheTitleSceneOverARunningChange) {
  auto& transitions = *Orvessa::SceneTransitionManager::Instance();
  transitions.StartTransition("Game");  // its effect covers the screen until the test ends
  errorManager->Open(Reason::Maintenance);
  // Tapped through the UI: the dialog lies above the transition's canvas.
  TapDialogButton("TitleButton");
  // The running change was heading for "Game"; the tap must replace its target instead of being
  // refused or queued behind it.
  EXPECT_EQ(transitions.transition->targetSceneName, "Title");
  EXPECT_EQ(dialog->closeCount, 1);  // the animated close
  ASSERT_TRUE(h.RunUntil([this] { return h.GetScenes().ActiveSceneName() == "Title"; }, 300));
  EXPECT_FALSE(dialog->IsActive());
}

TEST_F(ServerTest, TitleButtonOnTheTitleSceneOnlyCloses) {
  EnterScene("Title");
  errorManager->Open(Reason::Maintenance);
  TapDialogButton("TitleButton");
  EXPECT_EQ(dialog->closeCount, 1);
  // Already on Title, so the button must not start a change to the scene the player is in.
  EXPECT_FALSE(Orvessa::SceneTransitionManager::Instance()->transition);
  ASSERT_TRUE(h.RunUntil([this] { return !dialog->IsActive(); }, 60));
  EXPECT_EQ(h.GetScenes().ActiveSceneName(), "Title");
}

// The first tap is swallowed by the overlay and must neither run the retry nor close the dialog.
// The second tap, after the overlay closes, proves that the dialog was still there and usable.
TEST_F(ServerTest, LoadingOverlayKeepsTapsOffTheDialogWhileARequestRuns) {
  int retries = 0;
  errorManager->Open(Reason::CommunicationFailure, RetryAction::Unbound([&] { ++retries; }));
  Orvessa::LoadingManager::Instance()->Open(30);
  TapDialogButton("RetryButton");
  EXPECT_EQ(retries, 0);
  Orvessa::LoadingManager::Instance()->Close();
  TapDialogButton("RetryButton");
  EXPECT_EQ(retries, 1);
}

// A bare component whose counter shows whether a retry reached it.
struct Owner : engine::Component {
  int runs = 0;
};

TEST_F(ServerTest, RetryHeldThroughAWeakHandleDoesNothingOnceItsOwnerIsGone) {
  engine::GameObject& object = h.GetWorld().CreateObject("Screen");
  Owner& owner = object.AddComponent<Owner>();
  // The test's own handle, used to ask whether the component still exists. The plain reference
  // must not be used once the object is destroyed.
  engine::Ref<Owner> handle(owner);
  errorManager->Open(Reason::CommunicationFailure,
                     RetryAction::For<Owner>(owner, [](Owner& o) { ++o.runs; }));
  TapDialogButton("RetryButton");
  EXPECT_EQ(handle->runs, 1);

  // The first tap has used up the dialog, so it is opened again with a new retry before the owner
  // is destroyed.
  errorManager->Open(Reason::CommunicationFailure,
                     RetryAction::For<Owner>(owner, [](Owner& o) { ++o.runs; }));
  h.GetWorld().Destroy(object);
  // The frame lets the destruction take effect; the assertion below makes sure the owner is really
  // gone before the tap.
  h.RunFrames(1);
  ASSERT_FALSE(handle.IsAlive());
  // Cleared so that the check at the end can demand exactly one warning and no other.
  h.Log().Clear();
  TapDialogButton("RetryButton");
  // The dialog closes even though there is nothing left to run, so the player is not stuck on it.
  EXPECT_FALSE(dialog->IsActive());
  EXPECT_EQ(
      h.Log().Texts(engine::LogLevel::Warning),
      (std::vector<std::string>{"ErrorManager: リトライ先のオブジェクトは既に破棄されています"}));
}

TEST_F(ServerTest, OpenDuringTheCloseIsShownAfterIt) {
  EnterScene("Title");
  errorManager->Open(Reason::Maintenance);
  TapDialogButton("TitleButton");
  // Without a close in progress the rest would test an ordinary Open, so this is a precondition
  // and not a result.
  ASSERT_TRUE(dialog->IsAnimating());  // the close plays
  int retries = 0;
  errorManager->Open(Reason::CommunicationFailure, RetryAction::Unbound([&] { ++retries; }));
  EXPECT_EQ(dialog->openCount, 1);  // not yet: the close still runs
  ASSERT_TRUE(h.RunUntil([this] { return dialog->openCount == 2; }, 60));
  EXPECT_TRUE(dialog->IsActive());
  EXPECT_EQ(dialog->Description(), Text("error_comm_text"));
  // The postponed Open must keep its retry as well as its texts.
  TapDialogButton("RetryButton");
  EXPECT_EQ(retries, 1);
}

// The manager seen after the change must be the same object the fixture held before it, and it
// must still be able to show its dialog.
TEST_F(ServerTest, ErrorManagerSurvivesSceneChangesAndIsFound) {
  EnterScene("Game");
  EXPECT_EQ(ErrorManager::Instance(), errorManager);
  EXPECT_TRUE(errorManager->GetGameObject().IsKeptAcrossScenes());
  errorManager->Open(Reason::CommunicationFailure);
  EXPECT_TRUE(dialog->IsActive());
}

}  // namespace
}  // namespace servertest
