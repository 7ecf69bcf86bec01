// The title in the player's language: every text of the title, its menu and its dialogs comes
// from the localisation table, so an English device sees English and a language switch
// re-labels what is on screen; and the back key's quit question on the title.

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "foundation/dialog/AppQuitDialog.h"
#include "foundation/localization/Localization.h"
#include "tests/title/TitleFixture.h"

namespace titletest {
namespace {

class TitleLanguageTest : public TitleTest {
protected:
  // A first run on a device with this system language, as the start-up applies it.
  void StartOnDevice(int systemLanguage) {
    m_Headless.GetEngine().GetApplication().SetSystemLanguage(systemLanguage);
    Localization::Initialize();
    StartTitle();
  }

  // "path: text" of every label now shown under `object` whose text is not plain ASCII.
  static void CollectNotEnglish(const engine::GameObject& object, std::vector<std::string>& found) {
    if (!object.IsActiveInHierarchy()) return;
    if (const auto* label = object.GetComponent<engine::Label>()) {
      for (const unsigned char c : label->Text()) {
        if (c >= 0x80) {
          found.push_back(object.Path() + ": " + label->Text());
          break;
        }
      }
    }
    for (const engine::GameObject* child : object.Children()) CollectNotEnglish(*child, found);
  }
  std::string Caption(const std::string& path) {
    const engine::GameObject* object = m_Ui.FindUiObject(path);
    const auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
    return label ? label->Text() : "(no label at " + path + ")";
  }
};

TEST_F(TitleLanguageTest, AnEnglishDeviceSeesTheTitleItsMenuAndEveryDialogInEnglish) {
  StartOnDevice(Localization::English);
  EXPECT_EQ(Localization::Language(), Localization::English);
  EXPECT_EQ(Caption("Canvas/SafeArea/StartButton/Text"), "Start");
  EXPECT_EQ(Caption("Canvas/SafeArea/MenuButton/Text"), "Menu");
  EXPECT_EQ(Caption("Canvas/SafeArea/TermsOfUseButton/Text"), "Terms of Use");

  engine::GameObject& canvas = *m_Headless.GetWorld().Find("Canvas");
  std::vector<std::string> notEnglish;
  CollectNotEnglish(canvas, notEnglish);
  // Each of the scene's dialogs open on its own (the menu's account dialogs among them).
  const std::vector<Dialog*> dialogs = m_Headless.GetWorld().FindObjectsOfType<Dialog>();
  int opened = 0;
  for (Dialog* dialog : dialogs) {
    if (!dialog->GetGameObject().Path().starts_with("Canvas/"))
      continue;  // the persistent ones of "Main"
    SCOPED_TRACE(dialog->GetGameObject().Path());
    dialog->ForceOpen();
    m_Headless.RunFrames(1);
    const std::size_t before = notEnglish.size();
    CollectNotEnglish(dialog->GetGameObject(), notEnglish);
    EXPECT_EQ(notEnglish.size(), before);
    // Whatever the dialog's title says, it says something.
    if (const engine::GameObject* title = dialog->root->FindChild("Panel/Title")) {
      EXPECT_FALSE(title->GetComponent<engine::Label>()->Text().empty());
    }
    if (dialog->GetGameObject().Path() == "Canvas/AppQuitDialog") {
      EXPECT_EQ(Caption(DialogPath("AppQuitDialog", "Message")), "Quit the game?");
    }
    if (dialog->GetGameObject().Path() == "Canvas/DataTransferExecuteDialog") {
      EXPECT_EQ(Caption(DialogPath("DataTransferExecuteDialog", "Title")), "Take Over Data");
    }
    dialog->ForceClose();
    ++opened;
  }
  EXPECT_GE(opened, 14);
  EXPECT_EQ(notEnglish, std::vector<std::string>{});
}

TEST_F(TitleLanguageTest, TheLanguageSwitchRelabelsWhatIsOnScreen) {
  StartOnDevice(Localization::Japanese);
  ASSERT_TRUE(Tap("Canvas/SafeArea/MenuButton"));
  auto* menu = m_Headless.GetWorld().Find("Canvas/TitleMenuDialog")->GetComponent<Dialog>();
  ASSERT_TRUE(RunUntil([menu] { return menu->IsOpenEnd(); }));
  const std::string entry = DialogPath("TitleMenuDialog", "MenuArea/DeleteAccountButton/Text");
  EXPECT_EQ(Caption("Canvas/SafeArea/StartButton/Text"), "スタート");
  EXPECT_EQ(Caption(entry), "アカウント削除");

  Localization::SetLanguage(Localization::English);
  EXPECT_EQ(Caption("Canvas/SafeArea/StartButton/Text"), "Start");
  EXPECT_EQ(Caption(entry), "Delete Account");
  EXPECT_EQ(Caption(DialogPath("TitleMenuDialog", "Title")), "Menu");
}

TEST_F(TitleLanguageTest, TheBackKeyOnTheTitleOpensTheQuitDialog) {
  StartOnDevice(Localization::Japanese);
  auto* quit = m_Headless.GetWorld().FindObjectOfType<Orvessa::AppQuitDialog>();
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->GetGameObject().Path(), "Canvas/AppQuitDialog");
  EXPECT_FALSE(quit->IsActive());
  m_Ui.PressBack();
  m_Headless.RunFrames(1);
  ASSERT_TRUE(RunUntil([quit] { return quit->dialog->IsOpenEnd(); }));
  EXPECT_EQ(Caption(DialogPath("AppQuitDialog", "Message")), "ゲームを終了しますか？");

  // "No" keeps the game; "yes" ends it.
  ASSERT_TRUE(Tap(DialogPath("AppQuitDialog", "CancelButton")));
  ASSERT_TRUE(RunUntil([quit] { return quit->dialog->IsCloseEnd(); }));
  EXPECT_FALSE(m_Headless.GetEngine().GetApplication().IsQuitRequested());
  m_Ui.PressBack();
  m_Headless.RunFrames(1);
  ASSERT_TRUE(RunUntil([quit] { return quit->dialog->IsOpenEnd(); }));
  ASSERT_TRUE(Tap(DialogPath("AppQuitDialog", "QuitButton")));
  EXPECT_TRUE(m_Headless.GetEngine().GetApplication().IsQuitRequested());
}

}  // namespace
}  // namespace titletest
