/*
 * Opens the help, settings and contact dialogs from the home menu and checks what they show, what
 * they store on the device and which mail link they open. SettingsTest brings the player to the
 * open menu, and its Open taps a menu button and returns the dialog once the opening has ended.
 * The tests then close and reopen the same dialog object to see which state is kept and which
 * starts afresh. The plain text functions behind the mail are tested without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AppVersion.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "home/settings/ContactDialog.h"
#include "home/settings/ContactMail.h"
#include "home/settings/HelpDialog.h"
#include "home/settings/SettingDialog.h"
#include "services/LocalNotification.h"
#include "tests/home/HomeFixture.h"

namespace hometest {
namespace {

using Orvessa::Home::ContactDialog;
using Orvessa::Home::HelpDialog;
using Orvessa::Home::HelpType;
using Orvessa::Home::SettingDialog;
namespace ContactMail = Orvessa::Home::ContactMail;

// Ends in a slash so that Open can append a button's name.
constexpr const char* kMenu = "Canvas/HomeMenuDialog/Root/Panel/";

// A returning player at home with the start-up done, who opens the home screen's menu.
class SettingsTest : public HomeTest {
protected:
  // The name goes into the account before arrival; the contact test uses it to send awkward
  // characters through to the mail.
  void ArriveAndOpenMenu(const std::string& name = "Ann") {
    LoggedInAccount([&name](Orvessa::UserDto& user) { user.name = name; });
    ArriveAtHome();
    ASSERT_TRUE(RunUntilStartUpDone());
    ASSERT_TRUE(Tap("MenuButton"));
    Dialog& menu = *m_Headless.GetWorld().Find("Canvas/HomeMenuDialog")->GetComponent<Dialog>();
    // Open taps a button inside this menu next, so the opening has to be over first.
    ASSERT_TRUE(RunUntil([&menu] { return menu.IsOpenEnd(); }));
  }
  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. A failure here
  // marks the test as failed but does not stop it.
  template <class T>
  T& Open(const std::string& button) {
    EXPECT_TRUE(Tap(std::string(kMenu) + button));
    T& dialog = *m_Headless.GetWorld().FindObjectOfType<T>();
    EXPECT_TRUE(RunUntil([&dialog] { return dialog.dialog->IsOpenEnd(); }));
    return dialog;
  }
  // Joins the page label and the visible buttons into one string, so a single comparison covers
  // all three: the middle page of three reads "2/3 prev next".
  std::string PageState(const HelpDialog& help) {
    return help.pageText->Text() + (help.prevButton->IsActiveSelf() ? " prev" : "") +
           (help.nextButton->IsActiveSelf() ? " next" : "");
  }
  // Reading the store directly shows what was written, apart from what SoundManager or a toggle
  // reports.
  engine::SettingsStore& Store() { return m_Headless.GetSettings(); }
};

TEST_F(SettingsTest, HelpPagesTurnWithinATopicAndTheLastTopicStaysForTheNextOpening) {
  ArriveAndOpenMenu();
  auto& help = Open<HelpDialog>("HelpButton");
  ASSERT_NE(help.CurrentHelp(), nullptr);
  EXPECT_EQ(help.CurrentHelp()->helpType, HelpType::Bingo);
  EXPECT_EQ(PageState(help), "1/3 next");
  // Pages are separate objects in the scene, and turning a page switches which one is active.
  EXPECT_TRUE(help.helps[0].HelpContents[0].Contents->IsActiveSelf());
  EXPECT_FALSE(help.helps[0].HelpContents[1].Contents->IsActiveSelf());
  help.TapNext();
  EXPECT_EQ(PageState(help), "2/3 prev next");
  help.TapNext();
  EXPECT_EQ(PageState(help), "3/3 prev");
  EXPECT_TRUE(help.helps[0].HelpContents[2].Contents->IsActiveSelf());
  help.TapNext();  // past the last page nothing moves
  EXPECT_EQ(PageState(help), "3/3 prev");

  // One topic at a time, its tab marked; a one-page topic shows neither button.
  help.TapChangeTab(static_cast<int>(HelpType::Booster));
  // The topic left behind was on page 3, so a change of tab also goes back to the first page.
  EXPECT_EQ(PageState(help), "1/1");
  for (const auto& topic : help.helps) {
    const bool isShown = topic.helpType == HelpType::Booster;
    EXPECT_EQ(topic.Parent->IsActiveSelf(), isShown);
    EXPECT_EQ(topic.Tab->IsActiveSelf(), isShown);
  }
  help.TapChangeTab(static_cast<int>(HelpType::Item));
  // Leaves the first page on purpose: after reopening, "1/3" then shows that the page was reset
  // while the topic was kept.
  help.TapNext();
  EXPECT_EQ(PageState(help), "2/3 prev next");
  help.Close();
  ASSERT_TRUE(RunUntil([&help] { return help.dialog->IsCloseEnd(); }));
  help.Open();
  EXPECT_EQ(help.CurrentHelp()->helpType, HelpType::Item);
  EXPECT_EQ(PageState(help), "1/3 next");
}

TEST_F(SettingsTest, SwitchesTakeEffectAtOnceAndAreStoredOnTheDevice) {
  // Set before arrival, so the dialog finds these values already in place when it opens.
  SoundManager::Volume::SetBgm(0.4f);
  SoundManager::Volume::SetSe(0.7f);
  SoundManager::Mute::SetBgm(true);  // muted in an earlier run
  ArriveAndOpenMenu();
  auto& setting = Open<SettingDialog>("SettingButton");
  // A toggle shows the opposite of its mute flag: music is muted, so its switch is off.
  EXPECT_FALSE(setting.bgmToggle->IsOn());
  EXPECT_TRUE(setting.seToggle->IsOn());
  EXPECT_TRUE(setting.notificationToggle->IsOn());

  // Sound effects off: effects and ball-call voices muted; the music switch leaves voices alone.
  setting.seToggle->SetIsOn(false);
  EXPECT_TRUE(SoundManager::Mute::Se());
  EXPECT_TRUE(SoundManager::Mute::Voice());
  setting.bgmToggle->SetIsOn(true);
  EXPECT_FALSE(SoundManager::Mute::Bgm());
  // The voice mute came from the sound effects switch, and turning music on must not lift it.
  EXPECT_TRUE(SoundManager::Mute::Voice());
  setting.notificationToggle->SetIsOn(false);
  // The default of -1 tells a missing key from a stored 0 or 1. The sound keys hold the mute, so 1
  // means off, while the notification key holds the switch itself, so 0 means off.
  EXPECT_EQ(Store().GetInt(SoundManager::Mute::BgmKey, -1), 0);
  EXPECT_EQ(Store().GetInt(SoundManager::Mute::SeKey, -1), 1);
  EXPECT_EQ(Store().GetInt(SoundManager::Mute::VoiceKey, -1), 1);
  EXPECT_EQ(Store().GetInt(Orvessa::LocalNotification::EnabledKey, -1), 0);
  // The volumes stay as they were set.
  EXPECT_FLOAT_EQ(Store().GetFloat(SoundManager::Volume::BgmKey), 0.4f);
  EXPECT_FLOAT_EQ(Store().GetFloat(SoundManager::Volume::SeKey), 0.7f);

  // The next opening shows what is stored.
  setting.Close();
  ASSERT_TRUE(RunUntil([&setting] { return setting.dialog->IsCloseEnd(); }));
  setting.Open();
  EXPECT_TRUE(setting.bgmToggle->IsOn());
  EXPECT_FALSE(setting.seToggle->IsOn());
  EXPECT_FALSE(setting.notificationToggle->IsOn());
}

TEST_F(SettingsTest, TheLanguageButtonSwapsJapaneseAndEnglishAndRelabelsTheScreen) {
  ArriveAndOpenMenu();
  auto& setting = Open<SettingDialog>("SettingButton");
  ASSERT_EQ(Localization::Language(), Localization::Japanese);
  // Held by reference across the change, so the label already on screen has to take the new text.
  const engine::Label& play =
      *m_Headless.GetWorld().Find("Canvas/SafeArea/PlayButton/Text")->GetComponent<engine::Label>();
  EXPECT_EQ(play.Text(), "プレイ");
  ASSERT_TRUE(Tap("Canvas/SettingDialog/Root/Panel/LanguageChangeButton"));
  EXPECT_EQ(Localization::Language(), Localization::English);
  EXPECT_EQ(Store().GetInt(Localization::LanguageKey, -1), Localization::English);
  EXPECT_EQ(play.Text(), "Play");
  // The open dialog is relabelled too, without being closed first.
  EXPECT_EQ(
      setting.GetGameObject().FindChild("Root/Panel/Title")->GetComponent<engine::Label>()->Text(),
      "Settings");
  setting.OnClickLanguageChangeButton();
  EXPECT_EQ(Localization::Language(), Localization::Japanese);
  EXPECT_EQ(play.Text(), "プレイ");
}

TEST_F(SettingsTest, OnADeviceInAnotherLanguageTheGameStartsInEnglishAndTheButtonGivesJapanese) {
  // Must come before arrival, because the start language is settled by the time home is open.
  m_Headless.GetEngine().GetApplication().SetSystemLanguage(engine::Application::kLanguageThai);
  ArriveAndOpenMenu();
  EXPECT_EQ(Localization::Language(), Localization::English);
  Open<SettingDialog>("SettingButton").OnClickLanguageChangeButton();
  // The button does not offer the device's own language: from English it goes to Japanese.
  EXPECT_EQ(Localization::Language(), Localization::Japanese);
}

TEST(ContactMailText, AccountFieldAndEncoding) {
  // The domain is replaced or, without an "@", appended. An "@" in first place does not count as
  // the separator, since cutting there would leave an empty account.
  EXPECT_EQ(ContactMail::MailAccount("mika@example.org", "gmail.com"), "mika@gmail.com");
  EXPECT_EQ(ContactMail::MailAccount("mika", "gmail.com"), "mika@gmail.com");
  EXPECT_EQ(ContactMail::MailAccount("@mika", "gmail.com"), "@mika@gmail.com");
  // Letters and - . _ ~ stay as they are, and a space becomes %20, not a plus sign. Text outside
  // ASCII is encoded byte by byte, so one kana gives three escapes.
  EXPECT_EQ(ContactMail::PercentEncode("a-b._~ &=?#%+\n"), "a-b._~%20%26%3D%3F%23%25%2B%0A");
  EXPECT_EQ(ContactMail::PercentEncode("ミ"), "%E3%83%9F");
  // LF, CRLF and a lone CR each become one %0D%0A; the CRLF after "b" is not doubled.
  EXPECT_EQ(ContactMail::Link("s@x.example", "T", "a\nb\r\nc\r"),
            "mailto:s@x.example?subject=T&body=a%0D%0Ab%0D%0Ac%0D%0A");
}

TEST_F(SettingsTest, TheSendButtonWaitsForBothTextsAndTheLinkCarriesTheWholeMail) {
  // Left unencoded, the "&" in this name would end the mail's body and begin another field of the
  // link.
  ArriveAndOpenMenu("A&body=x\nB");
  auto& contact = Open<ContactDialog>("ContactButton");
  EXPECT_FALSE(contact.checkButton->IsInteractable());
  contact.detail->SetText("Help & more?");
  EXPECT_FALSE(contact.checkButton->IsInteractable());
  contact.gmailAddress->SetText("   ");  // white space only
  EXPECT_FALSE(contact.checkButton->IsInteractable());
  contact.gmailAddress->SetText("mika@example.org");
  EXPECT_TRUE(contact.checkButton->IsInteractable());
  // The button is already usable here, so choosing a content type is not a condition for sending.
  EXPECT_EQ(contact.GetContentTypeString(), "");
  contact.contactTypes[2]->SetIsOn(true);
  EXPECT_EQ(contact.GetContentTypeString(), "データ引き継ぎについて");

  ASSERT_TRUE(Tap("Canvas/ContactDialog/Root/Panel/ConfirmButton"));
  ASSERT_EQ(m_Local.urls.Opened().size(), 1u);
  // The expected system and device texts come from the running application, so the test does not
  // depend on the machine.
  const engine::Application& app = m_Headless.GetEngine().GetApplication();
  const std::string crlf = "%0D%0A";
  // Written out already encoded, label padding included. The address typed was at example.org, but
  // the Gmail line carries the account with gmail.com. The public id is inserted as it is, so it
  // must hold only characters that encoding leaves alone.
  const std::string expected =
      "mailto:support@orvessa.example"
      "?subject=Orvessa%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B"
      "&body=" +
      ContactMail::PercentEncode("お問い合わせの種類") + crlf +
      ContactMail::PercentEncode("データ引き継ぎについて") + crlf + crlf +
      ContactMail::PercentEncode("お問い合わせ内容") + crlf + "Help%20%26%20more%3F" + crlf + crlf +
      "----------" + ContactMail::PercentEncode("以下の内容は編集しないでください。") +
      "----------" + crlf + crlf + "Gmail%20%20%20%20%3A%20mika%40gmail.com" + crlf +
      "UserId%20%20%20%3A%20" + account.publicId + crlf + "Version%20%20%3A%20" +
      ContactMail::PercentEncode(engine::AppVersion()) + crlf + "OS%20%20%20%20%20%20%20%3A%20" +
      ContactMail::PercentEncode(app.OperatingSystem()) + crlf + "Device%20%20%20%3A%20" +
      ContactMail::PercentEncode(app.DeviceModel()) + crlf + "Language%20%3A%20Japanese" + crlf +
      // The name's "&" and line break stay inside the body.
      "Name%20%20%20%20%20%3A%20A%26body%3Dx" + crlf + "B" + crlf;
  EXPECT_EQ(m_Local.urls.Opened()[0], expected);
  // Sending also closes the dialog; nothing here calls Close.
  EXPECT_TRUE(RunUntil([&contact] { return contact.dialog->IsCloseEnd(); }));

  // Opening again starts from empty fields.
  contact.Open();
  EXPECT_EQ(contact.detail->Text(), "");
  EXPECT_EQ(contact.gmailAddress->Text(), "");
  EXPECT_FALSE(contact.checkButton->IsInteractable());
}

}  // namespace
}  // namespace hometest
