/*
 * Tests the loading overlay and the quit dialog inside the loaded main scene. The overlay is
 * driven through LoadingManager and timed with long frames of real time, while the quit dialog is
 * driven by the back key and taps, which take effect in the frame run after them. Both fixtures
 * load the scene in SetUp, so the tests can look up its dialogs at once.
 */
#include "foundation/dialog/TapToClose.h"
#include "tests/dialogs/MainSceneFixture.h"

namespace {

using Orvessa::LoadingManager;

class LoadingOverlayTest : public MainSceneTest {
protected:
  void SetUp() override { LoadMain(); }

  // Frames of 0.1 s real time each, so that 30 s are 300 frames.
  void RunRealSeconds(double seconds) {
    // The added 0.5 rounds, so a product just below a whole number does not lose a frame: 29.8 s
    // give 298 frames.
    m_Headless.RunFrames(static_cast<int>(seconds * 10 + 0.5), 0.1);
  }
};

TEST_F(LoadingOverlayTest, HidesAfterThirtySecondsOfRealTimeWhateverTheTimeScale) {
  for (float timeScale : {1.0f, 3.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    m_Headless.GetTime().SetTimeScale(timeScale);
    LoadingManager::Instance()->Open(30);
    EXPECT_TRUE(Overlay().IsActive());
    EXPECT_TRUE(LoadingManager::Instance()->loadingDialog->Opened());
    // 298 frames stop short of the 30 s, and the three frames of the next run reach 30.1 s. At
    // time scale 0 game time stands still, so only a count of real time can hide the overlay.
    RunRealSeconds(29.8);
    EXPECT_TRUE(Overlay().IsActive());
    RunRealSeconds(0.3);
    EXPECT_FALSE(Overlay().IsActive());
    EXPECT_EQ(Overlay().State(), Dialog::DialogState::Close);
  }
}

TEST_F(LoadingOverlayTest, ANewOpenRestartsTheCount) {
  LoadingManager::Instance()->Open(30);
  RunRealSeconds(20);
  LoadingManager::Instance()->Open(30);
  // 49.8 s have passed since the first open, so the overlay is still up only because the second
  // one restarted the count.
  RunRealSeconds(29.8);
  EXPECT_TRUE(Overlay().IsActive());
  RunRealSeconds(0.3);
  EXPECT_FALSE(Overlay().IsActive());
}

TEST_F(LoadingOverlayTest, NoTimeOutStaysUntilClosed) {
  // Zero and negative values both mean that no time limit applies.
  for (float timeOut : {0.0f, -1.0f}) {
    LoadingManager::Instance()->Open(timeOut);
    RunRealSeconds(60);
    EXPECT_TRUE(Overlay().IsActive());
    LoadingManager::Instance()->Close();
    EXPECT_FALSE(Overlay().IsActive());
  }
  LoadingManager::Instance()->Close();  // hidden already: stays hidden and closed
  EXPECT_FALSE(Overlay().IsActive());
  EXPECT_EQ(Overlay().State(), Dialog::DialogState::Close);
}

TEST_F(LoadingOverlayTest, ShowsWithoutAnimationSoundOrEvents) {
  int events = 0;
  Overlay().openStartEvent.AddListener([&events] { ++events; });
  LoadingManager::Instance()->Open(30);
  EXPECT_FALSE(Overlay().IsAnime());
  m_Headless.RunFrames(5);
  LoadingManager::Instance()->Close();
  EXPECT_EQ(events, 0);
  EXPECT_EQ(SoundRequests("se_dialog"), 0u);
}

TEST_F(LoadingOverlayTest, TheManagerAndItsOverlaySurviveASceneChange) {
  // A scene with nothing of "Main" in it, so whatever is still found afterwards was carried across
  // the change.
  m_Headless.GetScenes().Register("Title",
                                  [](engine::World& world) { world.CreateObject("TitleCanvas"); });
  LoadingManager* manager = LoadingManager::Instance();
  m_Headless.GetScenes().LoadSceneAsync("Title");
  m_Headless.RunFrames(2);
  EXPECT_EQ(m_Headless.GetScenes().ActiveSceneName(), "Title");
  EXPECT_EQ(LoadingManager::Instance(), manager);
  // The quit dialog belongs to the scene and is gone with it, unlike the manager, which is still
  // the same object.
  EXPECT_EQ(m_Headless.GetWorld().FindObjectOfType<Orvessa::AppQuitDialog>(), nullptr);
  manager->Open(30);
  EXPECT_TRUE(Overlay().IsActive());
}

class QuitDialogTest : public MainSceneTest {
protected:
  void SetUp() override { LoadMain(); }
};

TEST_F(QuitDialogTest, TheBackKeyOpensTheQuitDialogOnce) {
  Dialog& quit = QuitDialog();
  EXPECT_FALSE(quit.IsActive());
  m_Ui.PressBack();
  m_Headless.RunFrames(1);
  EXPECT_TRUE(quit.IsActive());
  EXPECT_EQ(quit.State(), Dialog::DialogState::Open);
  EXPECT_EQ(SoundRequests("se_dialog"), 1u);

  // While it is opening, and once it is shown, the back key does nothing.
  m_Ui.PressBack();
  m_Headless.RunFrames(1);
  ASSERT_TRUE(m_Headless.RunUntil([&quit] { return quit.IsOpenEnd(); }, 60));
  m_Ui.PressBack();
  m_Headless.RunFrames(1);
  // The count shows that neither of the two later presses led to another request with sound.
  EXPECT_EQ(SoundRequests("se_dialog"), 1u);
  EXPECT_EQ(quit.State(), Dialog::DialogState::Open);
}

TEST_F(QuitDialogTest, TheBackdropClosesItAndTheQuitButtonEndsTheApp) {
  Dialog& quit = QuitDialog();
  m_Ui.PressBack();
  m_Headless.RunFrames(1);
  ASSERT_TRUE(m_Headless.RunUntil([&quit] { return quit.IsOpenEnd(); }, 60));
  m_Ui.TapAt({40, 40});  // the backdrop, outside the panel
  m_Headless.RunFrames(1);
  EXPECT_EQ(quit.State(), Dialog::DialogState::Close);
  EXPECT_EQ(SoundRequests("se_button_neg"), 1u);
  ASSERT_TRUE(m_Headless.RunUntil([&quit] { return quit.IsCloseEnd(); }, 60));
  EXPECT_FALSE(quit.IsActive());

  m_Ui.PressBack();
  m_Headless.RunFrames(1);
  ASSERT_TRUE(m_Headless.RunUntil([&quit] { return quit.IsOpenEnd(); }, 60));
  // Opening the dialog does not ask for the app to end; only the tap on the button below does.
  EXPECT_FALSE(m_Headless.GetEngine().GetApplication().IsQuitRequested());
  ASSERT_TRUE(m_Ui.Tap("QuitButton"));
  m_Headless.RunFrames(1);
  EXPECT_TRUE(m_Headless.GetEngine().GetApplication().IsQuitRequested());
}

TEST_F(QuitDialogTest, TapToCloseHonoursItsSwitches) {
  Dialog& quit = QuitDialog();
  auto* backdrop = quit.root->FindChild("Backdrop");
  ASSERT_NE(backdrop, nullptr);
  auto* tapToClose = backdrop->GetComponent<Orvessa::TapToClose>();
  // Each pair blocks the close in its own way: allOff overrules close, and close turned off is
  // enough without allOff.
  for (auto [allOff, close] : {std::pair{true, true}, std::pair{false, false}}) {
    tapToClose->allOff = allOff;
    tapToClose->close = close;
    // A forced open puts the dialog in the Open state without animation, so a running animation
    // cannot be the reason why the close is ignored.
    quit.ForceOpen();
    engine::PointerEventData click;
    // The handler is called directly, so the result depends on the switches and not on where a tap
    // lands.
    tapToClose->OnPointerClick(click);
    EXPECT_EQ(quit.State(), Dialog::DialogState::Open);
  }
  EXPECT_EQ(SoundRequests("se_button_neg"), 0u);
}

}  // namespace
