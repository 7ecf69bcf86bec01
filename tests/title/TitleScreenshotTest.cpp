#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/sdl/SdlEventPump.h"
#include "engine/ui/RectTransform.h"
#include "foundation/dialog/AppQuitDialog.h"
#include "foundation/localization/Localization.h"
#include "tests/support/OffscreenScreenshot.h"
#include "tests/title/TitleFixture.h"

namespace titletest {
namespace {

using testsupport::Pixel;

// The title scene drawn by the SDL renderer into an offscreen window.
class TitleScreenshotTest : public TitleTest {
protected:
  TitleScreenshotTest() : TitleTest(testsupport::OffscreenGameParts()) {}

  void SetUp() override {
    if (!testsupport::IsDrawing(m_Ui)) {
      GTEST_SKIP() << "no SDL video driver here";
    }
  }

  testsupport::SurfacePtr Capture(const std::string& name) {
    return testsupport::CaptureNextFrame(m_Ui, m_Headless,
                                         std::string(TITLE_TEST_OUTPUT_DIR) + "/" + name);
  }
};

// Text and button edges blend a little more than the flat fills of the other render tests.
constexpr int kTolerance = 8;

int Channel(float value, float dim) { return static_cast<int>(value * dim * 255 + 0.5f); }

TEST_F(TitleScreenshotTest, TheTitleWithTheTermsDialogOpen) {
  StartTitle();
  // The bare title too, for people to look at.
  EXPECT_NE(Capture("title.png"), nullptr);
  TapStart();
  ASSERT_TRUE(RunUntil([this] { return Title()->termsConfirmationDialog->IsOpenEnd(); }));

  const auto picture = Capture("title_terms_dialog.png");
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  SDL_Surface* shot = picture.get();
  ASSERT_EQ(shot->w, 720);
  ASSERT_EQ(shot->h, 1280);
  // The title's background under the dialog's backdrop (45 % through), the dialog's panel at
  // full strength, and its accept button.
  testsupport::ExpectNear(testsupport::PixelAt(shot, 20, 1200),
                          {Channel(0.11f, 0.45f), Channel(0.23f, 0.45f), Channel(0.47f, 0.45f)},
                          kTolerance);
  testsupport::ExpectNear(testsupport::PixelAt(shot, 70, 400),
                          {Channel(0.98f, 1), Channel(0.96f, 1), Channel(0.90f, 1)}, kTolerance);
  testsupport::ExpectNear(testsupport::PixelAt(shot, 200, 820),
                          {Channel(0.93f, 1), Channel(0.55f, 1), Channel(0.20f, 1)}, kTolerance);
}

TEST_F(TitleScreenshotTest, TheTermsOfUseScrollInTheirDialog) {
  StartTitle();
  ASSERT_TRUE(Tap("Canvas/SafeArea/TermsOfUseButton"));
  ASSERT_TRUE(RunUntil([this] { return Title()->termsOfUseDialog->IsOpenEnd(); }));
  EXPECT_NE(Capture("title_terms_of_use.png"), nullptr);
  // The built-in terms are far longer than the view: the content grew to hold them.
  const auto* content = engine::RectTransform::Of(
      *m_Ui.FindUiObject(DialogPath("TermsOfUseDialog", "ScrollView/Content")));
  ASSERT_NE(content, nullptr);
  EXPECT_GT(content->SizeDelta().y, 2000.0f);
}

TEST_F(TitleScreenshotTest, TheTitleWithItsMenuOpen) {
  StartTitle();
  ASSERT_TRUE(Tap("Canvas/SafeArea/MenuButton"));
  auto* menu = m_Headless.GetWorld().Find("Canvas/TitleMenuDialog")->GetComponent<Dialog>();
  ASSERT_TRUE(RunUntil([menu] { return menu->IsOpenEnd(); }));

  const auto picture = Capture("title_menu.png");
  ASSERT_NE(picture, nullptr) << IMG_GetError();
  SDL_Surface* shot = picture.get();
  // The menu's panel, between its title and its first entry.
  testsupport::ExpectNear(testsupport::PixelAt(shot, 100, 380),
                          {Channel(0.98f, 1), Channel(0.96f, 1), Channel(0.90f, 1)}, kTolerance);
}

// Escape in the window is the back key: on the title it opens the quit question.
TEST_F(TitleScreenshotTest, EscapeInTheWindowOpensTheQuitDialog) {
  m_Headless.GetEngine().AddSystem<engine::SdlEventPump>(
      engine::FramePhase::Input, dynamic_cast<engine::SdlRenderDevice&>(m_Ui.GetDevice()));
  StartTitle();
  auto* quit = m_Headless.GetWorld().FindObjectOfType<Orvessa::AppQuitDialog>();
  ASSERT_NE(quit, nullptr);
  EXPECT_FALSE(quit->IsActive());
  SDL_Event escape{};
  escape.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&escape), 1) << SDL_GetError();
  EXPECT_TRUE(m_Headless.RunUntil([quit] { return quit->IsActive(); }, 3));
  EXPECT_TRUE(RunUntil([quit] { return quit->dialog->IsOpenEnd(); }));
}

// An English device (system language 10): the title, its terms dialog and its menu.
TEST_F(TitleScreenshotTest, TheTitleAndItsDialogsInEnglish) {
  m_Headless.GetEngine().GetApplication().SetSystemLanguage(Localization::English);
  Localization::Initialize();
  StartTitle();
  const auto title = Capture("title-english.png");
  ASSERT_NE(title, nullptr) << IMG_GetError();
  ASSERT_EQ(title->w, 720);
  // The start button's green, beside its caption.
  testsupport::ExpectNear(testsupport::PixelAt(title.get(), 150, 860),
                          {Channel(0.22f, 1), Channel(0.70f, 1), Channel(0.36f, 1)}, kTolerance);

  TapStart();
  ASSERT_TRUE(RunUntil([this] { return Title()->termsConfirmationDialog->IsOpenEnd(); }));
  EXPECT_NE(Capture("title-english-terms.png"), nullptr);
  Title()->termsConfirmationDialog->ForceClose();

  ASSERT_TRUE(Tap("Canvas/SafeArea/MenuButton"));
  auto* menu = m_Headless.GetWorld().Find("Canvas/TitleMenuDialog")->GetComponent<Dialog>();
  ASSERT_TRUE(RunUntil([menu] { return menu->IsOpenEnd(); }));
  EXPECT_NE(Capture("title-english-menu.png"), nullptr);
}

}  // namespace
}  // namespace titletest
