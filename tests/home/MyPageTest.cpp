/*
 * Checks the player's page: its tabs, the name field, the icon chooser and the update they send to
 * the server. The fixture prepares a stage-three account and offers the steps a player takes, such
 * as opening the page, picking an icon or typing a name. Edits are kept in the page until it is
 * closed; closing sends a single update if something changed, and the page closes once the server
 * has taken it. The tests then compare the server's account, the client's cache, the shown
 * pictures and the analytics events. Two plain tests check the icon list and the name rules
 * without a home screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "foundation/util/WhiteSpace.h"
#include "home/mypage/MyPageDialog.h"
#include "home/mypage/NameEditDialog.h"
#include "home/mypage/ProfileTabs.h"
#include "home/mypage/UserIconSelectDialog.h"
#include "home/mypage/UserIconToggle.h"
#include "tests/home/HomeFixture.h"
#include "testserver/AccountEndpoints.h"

namespace hometest {
namespace {

using Orvessa::Home::DataTab;
using Orvessa::Home::ItemTab;
using Orvessa::Home::MyPageDialog;
using Orvessa::Home::NameEditDialog;
using Orvessa::Home::ProfileDialog;
using Orvessa::Home::UserIconSelectDialog;
using Orvessa::Home::UserIconToggle;

// The paths of the page's and the chooser's controls. Both panels have a CloseButton, so the full
// path is needed to tap the right one.
constexpr const char* kPage = "Canvas/MyPageDialog/Root/Panel/";
constexpr const char* kChooser = "Canvas/UserIconSelectDialog/Root/Panel/";

// A returning player at home, with the start-up done: stage 3, holding pieces 4 and 1 of it.
class MyPageTest : public HomeTest {
protected:
  void ArriveOnStageThree(const std::string& icon = "1_1") {
    LoggedInAccount([&icon](Orvessa::UserDto& user) {
      user.name = "Ann";
      user.icon = icon;
      user.current_stage = 3;
      // The numbers here are piece numbers of the current stage, while an icon such as "1_1" is a
      // stage and a piece. "4_1" is out of order on purpose of the list, which must sort it.
      user.current_collection = "4_1";
      user.total_card = 17;
      user.total_bingo = 5;
      // Paid and free stock share positions: the first item has 3 + 1 = 4, the fifth 2 + 0 = 2 and
      // the last none.
      user.free_item_list = std::vector<std::int32_t>{3, 0, 0, 0, 2, 0, 0, 0, 0};
      user.paid_item_list = std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0};
    });
    ArriveAtHome();
    ASSERT_TRUE(RunUntilStartUpDone());
  }
  MyPageDialog& Page() { return *Home()->myPageDialog.Get(); }
  UserIconSelectDialog& Chooser() { return *Page().userIconSelectDialog.Get(); }
  engine::InputField& NameField(ProfileDialog& dialog) { return *dialog.userNameInputField.Get(); }
  bool OpenEnded(const engine::Ref<Dialog>& dialog) {
    // Running until the opening has ended, and not just until the dialog is active, keeps the next
    // tap from falling into the animation.
    return RunUntil([&dialog] { return dialog->IsOpenEnd(); });
  }
  bool Closed(const engine::Ref<Dialog>& dialog) {
    return RunUntil([&dialog] { return dialog->IsCloseEnd(); });
  }
  void OpenPage() {
    ASSERT_TRUE(Tap("MyPageButton"));
    ASSERT_TRUE(OpenEnded(Page().dialog));
  }
  // The player picks an icon in the chooser and closes it.
  void PickIcon(const std::string& id) {
    ASSERT_TRUE(Tap(std::string(kPage) + "ChangeIconButton"));
    ASSERT_TRUE(OpenEnded(Chooser().dialog));
    for (const auto& ref : Chooser().iconToggles) {
      // An id that no toggle has leaves the choice as it was, so a wrong id shows up only in the
      // caller's later checks.
      if (ref->IconName() == id) ref->Toggle()->SetIsOn(true);
    }
    // The chooser is closed and waited for, so that the page's own buttons can be tapped again
    // afterwards.
    ASSERT_TRUE(Tap(std::string(kChooser) + "CloseButton"));
    ASSERT_TRUE(Closed(Chooser().dialog));
  }
  // The player edits the name in the field and ends the entry by tapping elsewhere.
  void TypeName(ProfileDialog& dialog, const std::string& text) {
    // The field is read-only until the edit button is used, so this has to come before anything is
    // deleted or typed.
    dialog.OnClickNameEditButton();
    engine::InputField& field = NameField(dialog);
    while (!field.Text().empty()) field.DeleteLastCharacter();
    field.AppendTyped(text);
    // Ending the entry is the step at which the text is trimmed and accepted, or put back if it is
    // blank.
    field.EndEdit();
  }
  int ProfileUpdates() {
    int count = 0;
    for (const engine::LogLine& line : m_Headless.Log().Lines()) {
      // Counts the log lines of requests going out, so an update that the server refuses counts as
      // well.
      if (line.text.starts_with("Url:") && line.text.find("/UpdateProfile") != std::string::npos)
        ++count;
    }
    return count;
  }
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const auto& event : m_Local.analytics.Events()) names.push_back(event.name);
    return names;
  }
  bool Sent(const std::string& name) {
    const std::vector<std::string> names = Events();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  std::vector<std::string> ShownIcons() {
    std::vector<std::string> ids;
    for (const auto& ref : Chooser().iconToggles) {
      // Toggles without an icon to show are inactive and are left out; the order of the rest is
      // kept, as the tests compare it.
      if (ref->GetGameObject().IsActiveSelf()) ids.push_back(ref->IconName());
    }
    return ids;
  }
};

// The chooser lists every piece of the cleared stages, then the owned pieces of the current
// stage in ascending order.
TEST(UserIconSelectDialogList, ClearedStagesGiveEveryPieceAndTheCurrentOneItsOwnedPieces) {
  testsupport::FreshGame fresh;
  std::vector<std::shared_ptr<Orvessa::MstStageDto>> rows;
  for (int stage = 1; stage <= 3; ++stage) {
    auto row = std::make_shared<Orvessa::MstStageDto>();
    row->stage_id = stage;
    row->collection_num = 6;
    rows.push_back(row);
  }
  // IconIds is given only the user, so the number of pieces in each stage comes from this list and
  // it has to be set first.
  GameData::MstStageList() = rows;
  Orvessa::UserDto user;
  user.current_stage = 3;
  user.current_collection = "4_1";
  // Stages 1 and 2 lie below the current stage 3 and give six icons each. Stage 3 gives only its
  // owned pieces, and "4_1" comes out as 3_1 and then 3_4: 14 icons in all.
  EXPECT_EQ(UserIconSelectDialog::IconIds(user),
            (std::vector<std::string>{"1_1", "1_2", "1_3", "1_4", "1_5", "1_6", "2_1", "2_2", "2_3",
                                      "2_4", "2_5", "2_6", "3_1", "3_4"}));
  // On stage 1 no stage is cleared, and without a collection there are no owned pieces either, so
  // the list is empty and not an error.
  user.current_stage = 1;
  user.current_collection = std::nullopt;
  EXPECT_TRUE(UserIconSelectDialog::IconIds(user).empty());
}

TEST(ProfileDialogNameEntry, TheValidatorRefusesSurrogatesAndEntriesAreTrimmed) {
  // The validator returns the character to accept it and 0 to refuse it.
  EXPECT_EQ(ProfileDialog::OnValidateInput(U"", 0, U'A'), U'A');
  EXPECT_EQ(ProfileDialog::OnValidateInput(U"", 0, U'ミ'), U'ミ');
  // This code point lies above 0xFFFF and would need two surrogates in UTF-16; the next value is
  // one such surrogate by itself. Both are refused.
  EXPECT_EQ(ProfileDialog::OnValidateInput(U"", 0, 0x1F600), 0u);  // an emoji
  EXPECT_EQ(ProfileDialog::OnValidateInput(U"", 0, 0xD83D), 0u);   // half of a pair
  EXPECT_EQ(WhiteSpace::Trim("  Ann  "), "Ann");
  // U+3000 is the full-width space common in Japanese input. It is trimmed at both ends, while the
  // ordinary space inside the name stays.
  EXPECT_EQ(WhiteSpace::Trim("\u3000ミカ 1\u3000"), "ミカ 1");
  EXPECT_EQ(WhiteSpace::Trim("   "), "");
  EXPECT_TRUE(WhiteSpace::IsBlank(" \u3000\t"));
  EXPECT_FALSE(WhiteSpace::IsBlank(" a "));
}

TEST_F(MyPageTest, OpensOnTheAccountWithItsItemsAndRecords) {
  ArriveOnStageThree();
  OpenPage();
  EXPECT_EQ(NameField(Page()).Text(), "Ann");
  EXPECT_TRUE(NameField(Page()).IsReadOnly());
  // The sprite's name ends in the icon id, so the picture can be checked without comparing pixels.
  EXPECT_EQ(Page().userIconImage->GetSprite()->name, "image_collection_1_1");
  EXPECT_FALSE(Page().tutorial->IsActiveSelf());
  // The item tab first: paid and free stock together.
  EXPECT_TRUE(Page().itemTab->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(Page().dataTab->GetGameObject().IsActiveSelf());
  EXPECT_EQ(Page().itemTab->items[0]->numText->Text(), "\u00D74");
  EXPECT_EQ(Page().itemTab->items[4]->numText->Text(), "\u00D72");
  EXPECT_EQ(Page().itemTab->items[8]->numText->Text(), "\u00D70");
  ASSERT_TRUE(Tap(std::string(kPage) + "Tabs/DataTabToggle"));
  EXPECT_TRUE(Page().dataTab->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(Page().itemTab->GetGameObject().IsActiveSelf());
  // Cleared stages are those before the current one: 3 - 1 = 2.
  EXPECT_EQ(Page().dataTab->clearedStageNumText->Text(), "2");
  EXPECT_EQ(Page().dataTab->totalCardNumText->Text(), "17");
  EXPECT_EQ(Page().dataTab->totalBingoNumText->Text(), "5");

  // Closing with nothing changed sends nothing and closes at once.
  ASSERT_TRUE(Tap(std::string(kPage) + "CloseButton"));
  ASSERT_TRUE(Closed(Page().dialog));
  EXPECT_EQ(ProfileUpdates(), 0);
}

TEST_F(MyPageTest, ADataTabOnStageOneShowsNoClearedStage) {
  LoggedInAccount([](Orvessa::UserDto& user) { user.current_stage = 1; });
  ArriveAtHome();
  ASSERT_TRUE(RunUntilStartUpDone());
  OpenPage();
  // Calls the tab's set-up directly. The current stage is 1, so the number shown is 1 - 1 = 0.
  Page().InitializeTab(MyPageDialog::Tab::Data);
  EXPECT_EQ(Page().dataTab->clearedStageNumText->Text(), "0");
}

TEST_F(MyPageTest, TheNameFieldRefusesEmojiTrimsAndPutsABlankEntryBack) {
  ArriveOnStageThree();
  OpenPage();
  MyPageDialog& page = Page();
  engine::InputField& field = NameField(page);
  field.AppendTyped("X");  // read-only until the edit button
  EXPECT_EQ(field.Text(), "Ann");
  page.OnClickNameEditButton();
  EXPECT_FALSE(field.IsReadOnly());
  EXPECT_TRUE(field.IsFocused());
  // The UTF-8 bytes of U+1F600, which the validator refuses; the text typed before it must stay as
  // it is.
  field.AppendTyped("\xF0\x9F\x98\x80");  // an emoji adds nothing
  EXPECT_EQ(field.Text(), "Ann");
  // Ends the first entry with the name unchanged, so that TypeName below starts a new one with the
  // edit button.
  field.EndEdit();
  TypeName(page, "  Bob  ");
  EXPECT_EQ(field.Text(), "Bob");
  EXPECT_EQ(page.currentUserName, "Bob");
  EXPECT_TRUE(field.IsReadOnly());
  // A blank entry shows the last accepted entry of this dialog.
  TypeName(page, "   ");
  // The entry goes back to "Bob" and not to the account's "Ann", although nothing has been sent to
  // the server yet.
  EXPECT_EQ(field.Text(), "Bob");
}

// The name field and the server agree on the longest name: what the field lets through is kept
// whole.
TEST_F(MyPageTest, TheLongestNameTheFieldTakesIsOneTheServerKeeps) {
  ArriveOnStageThree();
  OpenPage();
  std::string typed;
  // Types three characters more than the server's limit, so the field has to cut the entry itself.
  for (std::size_t i = 0; i < testserver::kMaxNameLength + 3; ++i) typed += "\u540D";  // 名
  TypeName(Page(), typed);
  // The limit counts characters and substr counts bytes. This character takes three bytes in
  // UTF-8, hence the factor of 3, and the cut falls between two characters.
  const std::string longest = typed.substr(0, testserver::kMaxNameLength * 3);
  EXPECT_EQ(NameField(Page()).Text(), longest);

  ASSERT_TRUE(Tap(std::string(kPage) + "CloseButton"));
  ASSERT_TRUE(Closed(Page().dialog));
  EXPECT_EQ(ProfileUpdates(), 1);
  // Had the server's limit been shorter than the field's, the stored name would differ from what
  // the field showed.
  EXPECT_EQ(StoredUser()->name, longest);
  EXPECT_FALSE(m_ErrorDialog->IsActive());
}

TEST_F(MyPageTest, ANewNameAndIconGoToTheServerAndTheDialogClosesOnceTaken) {
  ArriveOnStageThree();
  OpenPage();
  ASSERT_TRUE(Tap(std::string(kPage) + "ChangeIconButton"));
  ASSERT_TRUE(OpenEnded(Chooser().dialog));
  // Stages 1 and 2 of eight pieces each, then pieces 1 and 4 of stage 3; the account's on.
  std::vector<std::string> expected;
  for (int stage = 1; stage <= 2; ++stage) {
    // The game's own stage data gives eight pieces to each of these stages, so the chooser shows 2
    // * 8 + 2 = 18 icons.
    for (int piece = 1; piece <= 8; ++piece)
      expected.push_back(std::to_string(stage) + "_" + std::to_string(piece));
  }
  expected.insert(expected.end(), {"3_1", "3_4"});
  EXPECT_EQ(ShownIcons(), expected);
  ASSERT_NE(Chooser().SelectedIcon(), nullptr);
  EXPECT_EQ(Chooser().SelectedIcon()->IconName(), "1_1");
  EXPECT_TRUE(Chooser().SelectedIcon()->UserFrame()->IsActiveSelf());
  // Closed again without a choice, because PickIcon opens the chooser by itself from the page's
  // button.
  ASSERT_TRUE(Tap(std::string(kChooser) + "CloseButton"));
  ASSERT_TRUE(Closed(Chooser().dialog));

  PickIcon("3_4");
  EXPECT_EQ(Page().ChosenIcon(), "3_4");
  EXPECT_EQ(Page().userIconImage->GetSprite()->name, "image_collection_3_4");
  // The home screen's icon follows the choice at once, before the page is closed and the update is
  // sent.
  EXPECT_EQ(Home()->userIcon->GetSprite()->name, "image_collection_3_4");
  TypeName(Page(), "Mika");

  ASSERT_TRUE(Tap(std::string(kPage) + "CloseButton"));
  ASSERT_TRUE(Closed(Page().dialog));
  // The name and the icon travel in one update, not in one each.
  EXPECT_EQ(ProfileUpdates(), 1);
  EXPECT_EQ(StoredUser()->name, "Mika");
  EXPECT_EQ(StoredUser()->icon, "3_4");
  // The client's cached account must hold the new values as well, since the screens read it
  // without asking the server again.
  EXPECT_EQ(GameData::UserDto()->name, "Mika");
  EXPECT_EQ(GameData::UserDto()->icon, "3_4");
  EXPECT_TRUE(Sent("change_name"));
  EXPECT_FALSE(Sent("tutorial_change_icon"));
  EXPECT_FALSE(IsOverlayShown());

  // The next opening keeps the last choice.
  OpenPage();
  ASSERT_TRUE(Tap(std::string(kPage) + "ChangeIconButton"));
  ASSERT_TRUE(OpenEnded(Chooser().dialog));
  // The chooser must mark the new icon now, and no longer the "1_1" the account arrived with.
  EXPECT_EQ(Chooser().SelectedIcon()->IconName(), "3_4");
}

TEST_F(MyPageTest, OnlyANewIconSendsTheNameAsItIsAndNoNameEvent) {
  ArriveOnStageThree();
  OpenPage();
  PickIcon("2_5");
  ASSERT_TRUE(Tap(std::string(kPage) + "CloseButton"));
  ASSERT_TRUE(Closed(Page().dialog));
  // The unchanged name must survive an update that was sent for the icon alone.
  EXPECT_EQ(StoredUser()->name, "Ann");
  EXPECT_EQ(StoredUser()->icon, "2_5");
  EXPECT_FALSE(Sent("change_name"));
}

TEST_F(MyPageTest, TheIconTutorialSendsItsEventAndIsClearedOnClose) {
  ArriveOnStageThree();
  // Opens the page the way the tutorial does, which shows the tutorial's overlay; opened by its
  // button, the page keeps it hidden.
  Page().TutorialOpen();
  ASSERT_TRUE(OpenEnded(Page().dialog));
  EXPECT_TRUE(Page().tutorial->IsActiveSelf());
  PickIcon("3_1");
  ASSERT_TRUE(Tap(std::string(kPage) + "CloseButton"));
  ASSERT_TRUE(Closed(Page().dialog));
  EXPECT_TRUE(Sent("tutorial_change_icon"));
  // The mark must be gone after closing, or the next ordinary opening would still count as the
  // tutorial.
  EXPECT_FALSE(Page().tutorialOpen);
  EXPECT_EQ(StoredUser()->icon, "3_1");
}

// The server takes only pieces the account owns: a refused change keeps the dialog open with
// the edited values, the cache as it was, and a retry of the same update.
TEST_F(MyPageTest, ARefusedChangeLeavesTheDialogOpenAndOffersARetry) {
  ArriveOnStageThree();
  OpenPage();
  PickIcon("3_4");
  // Meanwhile the account lost the piece (as another device could make it).
  EditAccount([](Orvessa::UserDto& user) { user.current_collection = "1"; });
  ASSERT_TRUE(Tap(std::string(kPage) + "CloseButton"));
  ASSERT_TRUE(RunUntil([this] { return m_ErrorDialog->IsActive(); }));
  EXPECT_TRUE(m_ErrorDialog->IsRetryVisible());
  EXPECT_TRUE(Page().IsActive());
  EXPECT_EQ(Page().ChosenIcon(), "3_4");
  // The cache keeps the old icon while the page keeps the chosen one, so the edit is not lost and
  // the cache still matches the server.
  EXPECT_EQ(GameData::UserDto()->icon, "1_1");
  EXPECT_EQ(StoredUser()->icon, "1_1");
  EXPECT_EQ(Home()->userIcon->GetSprite()->name, "image_collection_3_4");
  EXPECT_FALSE(IsOverlayShown());
}

TEST_F(MyPageTest, TheNameEditorSendsTheNameWithTheAccountsIcon) {
  // Arrives with an icon other than the fixture's default, so the later check shows that the
  // account's own icon was sent with the name.
  ArriveOnStageThree("2_3");
  NameEditDialog& editor = *Home()->nameEditDialog.Get();
  // OK with the name unchanged still updates, and sends no event.
  editor.Open();
  ASSERT_TRUE(OpenEnded(editor.dialog));
  EXPECT_EQ(NameField(editor).Text(), "Ann");
  ASSERT_TRUE(Tap("Canvas/NameEditDialog/Root/Panel/OkButton"));
  ASSERT_TRUE(Closed(editor.dialog));
  // Unlike the page, which sends nothing when nothing changed, this editor sends its update on
  // every OK.
  EXPECT_EQ(ProfileUpdates(), 1);
  EXPECT_FALSE(Sent("tutorial_change_name"));

  editor.Open();
  ASSERT_TRUE(OpenEnded(editor.dialog));
  TypeName(editor, "ミカ");
  // OK is called directly here; the first round already covered the button.
  editor.Ok();
  ASSERT_TRUE(Closed(editor.dialog));
  EXPECT_EQ(StoredUser()->name, "ミカ");
  EXPECT_EQ(StoredUser()->icon, "2_3");
  // The event belongs to a changed name: the first OK left it unsent and this one must send it.
  EXPECT_TRUE(Sent("tutorial_change_name"));
}

}  // namespace
}  // namespace hometest
