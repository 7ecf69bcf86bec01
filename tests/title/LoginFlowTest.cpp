/*
 * Drives the title screen headlessly against a loopback server, tapping buttons and running frames
 * until the expected dialog or scene appears. Saved data and server behaviour are set before the
 * tap that depends on them; afterwards the tests compare the requests received, the data stored or
 * cached, and what the player sees. A device with a stored account logs in and reaches Home, one
 * without registers and reaches Game, and the terms check comes before both. Waits that later
 * steps rely on are assertions, so a test stops there instead of tapping on the wrong screen.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "engine/ui/Label.h"
#include "foundation/data/AppData.h"
#include "records/testing/CannedReplies.h"
#include "records/wire/Codec.h"
#include "tests/dialogs/PlayedSounds.h"
#include "tests/title/TitleFixture.h"
#include "title/account/DataTransferProcessSelectDialog.h"

namespace titletest {
namespace {

constexpr const char* kTermsDialog = "TermsConfirmationDialog";

// Dereferences without a check, so the dialog has to exist in the scene when this is called.
Dialog& DialogOf(engine::Ref<Dialog> dialog) { return *dialog; }

TEST_F(TitleTest, AFreshDeviceAcceptsTheTermsRegistersAndFadesIntoTheTutorial) {
  StartTitle();
  EXPECT_EQ(CountPlayed(m_Ui, "bgm_1"), 1u);
  TapStart();
  // The sounds and the dialog are checked after two frames, not directly after the tap.
  m_Headless.RunFrames(2);
  EXPECT_EQ(CountPlayed(m_Ui, "se_button_pos"), 1u);
  EXPECT_EQ(CountPlayed(m_Ui, "se_dialog"), 1u);
  // Only the terms confirmation: nothing is sent before the player accepts.
  EXPECT_TRUE(DialogOf(Title()->termsConfirmationDialog).IsActive());
  EXPECT_TRUE(m_Loopback.server.Requests().empty());
  EXPECT_FALSE(SaveData::AcceptedTerms());
  EXPECT_TRUE(Title()->startButton->IsInteractable());

  // IsActive is already true while the dialog is still opening; the tap waits for IsOpenEnd.
  ASSERT_TRUE(RunUntil([this] { return DialogOf(Title()->termsConfirmationDialog).IsOpenEnd(); }));
  ASSERT_TRUE(Tap(DialogPath(kTermsDialog, "AcceptButton")));
  EXPECT_TRUE(SaveData::AcceptedTerms());
  // Accepting goes on into the registration without a second tap; the fade, not the join
  // effect, leads into the game.
  ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Game"; }));
  EXPECT_EQ(Transitions().transition->transitionEffect,
            engine::Ref<TransitionEffectBase>(Transitions().fadeInOutEffect));
  ASSERT_TRUE(RunUntilScene("Game"));

  // Requests are kept by endpoint name; exactly one here, together with the total of one below,
  // rules out a second registration as well as other traffic.
  const auto registrations = m_Loopback.server.RequestsTo("UserRegister");
  ASSERT_EQ(registrations.size(), 1u);
  EXPECT_EQ(m_Loopback.server.Requests().size(), 1u)
      << "no login, and no referrer report without a referrer";
  // The generated name is "USER" and six digits: "USER123456" would give the digits "123456". The
  // length is asserted first, so that substr(4) is valid and the number fits in an int.
  const std::string name = Field(registrations[0], "name");
  ASSERT_EQ(name.size(), 10u) << name;
  EXPECT_TRUE(name.starts_with("USER")) << name;
  const std::string digits = name.substr(4);
  // isdigit is undefined for negative values, hence the cast. The assertion also protects
  // std::stoi below, which throws on text without a leading number.
  ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  })) << name;
  EXPECT_GE(std::stoi(digits), 100001);
  EXPECT_EQ(Field(registrations[0], "level_tester"), "False");
  EXPECT_EQ(Field(registrations[0], "language"), "Japanese");
  EXPECT_EQ(Field(registrations[0], "app_ver"), "1.0.0");
  EXPECT_EQ(Field(registrations[0], "model"),
            m_Headless.GetEngine().GetApplication().DeviceModel());

  // Both ids of the server's new account are stored, and the account is the cached one.
  const auto account = m_Loopback.server.WithState(
      [](testserver::AccountStore& store) { return store.Find(SaveData::GenerateId()); });
  // The lookup used the id stored on the device, so a result proves that the server knows this id;
  // it must be present before publicId is read through it.
  ASSERT_TRUE(account.has_value());
  EXPECT_FALSE(SaveData::GenerateId().empty());
  EXPECT_EQ(SaveData::PublicId(), account->publicId);
  EXPECT_EQ(GameData::UserDto()->generate_id, SaveData::GenerateId());
  ASSERT_TRUE(GameData::MstStageList().has_value());
  EXPECT_FALSE(GameData::MstStageList()->empty());
  EXPECT_TRUE(TimeManager::IsInitialized());

  // A registration counts as the first opening, reported once to analytics and once to
  // attribution; the login test expects zero for both.
  EXPECT_EQ(AnalyticsCount("first_open"), 1);
  EXPECT_EQ(AttributionCount("first_open"), 1);
  EXPECT_EQ(m_Local.analytics.UserId(), SaveData::GenerateId());
  EXPECT_TRUE(Orvessa::GameManager::IsTutorial());
  EXPECT_FALSE(IsOverlayShown());
  EXPECT_TRUE(m_Headless.Log().UnhandledTexts().empty());
}

TEST_F(TitleTest, AReturningDeviceLogsInAndGoesHomeWithTheReplysAccountAndClock) {
  const testserver::Account account = ReturningDevice();
  StartTitle();
  // Holds the reply back for long enough to observe the disabled button and the overlay while the
  // login is still running.
  m_Loopback.server.SetDelay(std::chrono::seconds(10));
  TapStart();
  EXPECT_FALSE(Title()->startButton->IsInteractable()) << "disabled while its flow runs";
  EXPECT_TRUE(IsOverlayShown());
  m_Loopback.server.SetDelay(std::chrono::milliseconds(0));
  ASSERT_TRUE(RunUntil([this] {
    m_Loopback.server.ReleaseDelayed();  // also a request that reaches the server only now
    return ActiveScene() == "Home";
  }));
  ASSERT_TRUE(RunUntilScene("Home"));

  // One login and no other request: a device with an account must not register again.
  const auto logins = m_Loopback.server.RequestsTo("UserLogin");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(m_Loopback.server.Requests().size(), 1u);
  EXPECT_EQ(Field(logins[0], "generate_id"), account.generateId);
  EXPECT_EQ(Field(logins[0], "app_ver"), "1.0.0");

  EXPECT_EQ(GameData::UserDto()->public_id, account.publicId);
  // Home reads the stage and level rows before its own LoadHome answers.
  ASSERT_TRUE(GameData::MstStageList().has_value());
  EXPECT_FALSE(GameData::MstStageList()->empty());
  ASSERT_TRUE(GameData::MstLevelList().has_value());
  EXPECT_FALSE(GameData::MstLevelList()->empty());
  ASSERT_TRUE(TimeManager::IsInitialized());
  // The game's clock is set from the login reply. Both sides run on the same machine here, so the
  // difference should be near zero, and 30 s leaves room for a slow run.
  const double offset =
      (TimeManager::GetServerDateTime() - engine::DateTime::UtcNow()).TotalSeconds();
  EXPECT_LT(std::abs(offset), 30.0);
  EXPECT_EQ(m_Local.analytics.UserId(), account.generateId);
  EXPECT_EQ(AnalyticsCount("first_open"), 0);
  EXPECT_EQ(AttributionCount("first_open"), 0);
  EXPECT_FALSE(Orvessa::GameManager::IsTutorial());
  EXPECT_EQ(SaveData::GenerateId(), account.generateId);
}

// The server answers a login without the account record when the account moved to another
// device, and as well when it knows the account no longer (deleted there, or a server that
// started over): either way the device lets the account go and starts as a new player.
struct GoneAccountCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Changes only the server's store, through WithState; the device still holds its ids and
  // therefore tries to log in.
  std::function<void(testserver::AccountStore&, const testserver::Account&)> takeAway;
};

// TitleTest already is a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class GoneAccountTest : public TitleTest, public ::testing::WithParamInterface<GoneAccountCase> {};

TEST_P(GoneAccountTest, ClearsBothIdsShowsTheMovedNoticeAndTheNextStartRegisters) {
  const testserver::Account account = ReturningDevice();
  m_Loopback.server.WithState(
      [&](testserver::AccountStore& store) { GetParam().takeAway(store, account); });
  StartTitle();
  TapStart();
  // By the time the notice is fully open the ids must be gone and the screen usable again, with no
  // retry needed.
  ASSERT_TRUE(RunUntil([this] { return DialogOf(Title()->transferdDialog).IsOpenEnd(); }));
  EXPECT_TRUE(SaveData::GenerateId().empty());
  EXPECT_TRUE(SaveData::PublicId().empty());
  EXPECT_EQ(ActiveScene(), "Title");
  EXPECT_FALSE(IsOverlayShown());
  EXPECT_TRUE(Title()->startButton->IsInteractable());

  ASSERT_TRUE(Tap(DialogPath("TransferdDialog", "CloseButton")));
  // The next tap on start waits until the notice has left the screen.
  ASSERT_TRUE(RunUntil([this] { return !DialogOf(Title()->transferdDialog).IsActive(); }));
  TapStart();
  // No accept button is tapped on this second start, so clearing the ids must leave the terms
  // acceptance in place.
  ASSERT_TRUE(RunUntilScene("Game"));
  EXPECT_EQ(m_Loopback.server.RequestsTo("UserRegister").size(), 1u);
  EXPECT_FALSE(SaveData::GenerateId().empty());
  EXPECT_NE(SaveData::GenerateId(), account.generateId);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, GoneAccountTest,
    ::testing::Values(
        GoneAccountCase{"MovedToAnotherDevice",
                        [](testserver::AccountStore& store, const testserver::Account& account) {
                          // The server hands out the transfer ID for a password, and TakeOver is
                          // then called with both, as another device would do. The callback passes
                          // the record on unchanged.
                          const std::string takeoverId =
                              store.RegisterTransfer(account.accountId, "moving-day");
                          store.TakeOver(
                              takeoverId, "moving-day",
                              [](const testserver::Account& moved) { return moved.record; });
                        }},
        GoneAccountCase{"UnknownToTheServer",
                        [](testserver::AccountStore& store, const testserver::Account& account) {
                          store.Delete(account.generateId);
                        }}),
    [](const auto& test) { return std::string(test.param.name); });

// The moved account's transfer ID leaves with its ids: the data transfer menu of the next
// account offers to set a password instead of showing the other account's ID.
TEST_F(TitleTest, AMovedAccountTakesItsTransferIdAlong) {
  const testserver::Account account = ReturningDevice();
  // The account is moved on the server first, and the lambda's result carries the ID out of
  // WithState so that the device can store it below.
  const std::string takeoverId = m_Loopback.server.WithState([&](testserver::AccountStore& store) {
    const std::string id = store.RegisterTransfer(account.accountId, "moving-day");
    store.TakeOver(id, "moving-day", [](const testserver::Account& moved) { return moved.record; });
    return id;
  });
  SaveData::SetTransferId(takeoverId);
  StartTitle();
  TapStart();
  ASSERT_TRUE(RunUntil([this] { return DialogOf(Title()->transferdDialog).IsOpenEnd(); }));
  EXPECT_EQ(SaveData::TransferId(), "");
  // Reads the setting itself past SaveData. The "(none)" default would come back if the key were
  // missing, so the key has to be present.
  EXPECT_EQ(m_Headless.GetSettings().GetString(SaveData::TransferIdKey, "(none)"), "");

  // Closes the notice without its button, since only the menu behind it matters from here on.
  Title()->transferdDialog->ForceClose();
  ASSERT_TRUE(Tap("Canvas/SafeArea/MenuButton"));
  auto* titleMenu = m_Headless.GetWorld().Find("Canvas/TitleMenuDialog")->GetComponent<Dialog>();
  ASSERT_TRUE(RunUntil([titleMenu] { return titleMenu->IsOpenEnd(); }));
  ASSERT_TRUE(Tap(DialogPath("TitleMenuDialog", "MenuArea/TransferSettingButton")));
  auto* menu =
      m_Headless.GetWorld().FindObjectOfType<Orvessa::Title::DataTransferProcessSelectDialog>();
  ASSERT_TRUE(RunUntil([menu] { return menu->dialog->IsOpenEnd(); }));
  // Without a transfer ID the menu offers the configure button and hides both the password change
  // and the ID field; a leftover ID would turn these checks around.
  EXPECT_TRUE(menu->configureButton->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(menu->passwordChangeButton->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(menu->transferIdObject->IsActiveSelf());
  EXPECT_EQ(menu->transferIdInputField->Text(), "");
}

TEST_F(TitleTest, AFailedLoginLogsOpensTheRetryDialogAndTheRetryRunsTheWholeFlowAgain) {
  const testserver::Account account = ReturningDevice();
  StartTitle();
  // Set after the title has started, so the failure hits the login request itself.
  m_Loopback.server.SetHttpError(500);
  TapStart();
  ASSERT_TRUE(RunUntil([this] { return m_ErrorDialog->IsActive(); }));
  // The line carries the failure's own text, which the network layer leaves empty for a failed
  // form post after writing its own line with the reason.
  EXPECT_EQ(ErrorStartingWith("ログイン処理エラー: "), "ログイン処理エラー: ");
  EXPECT_NE(ErrorStartingWith("Url:" + m_Loopback.server.Origin() +
                              "/Android/Orvessa/UserLogin, Error:HttpStatus"),
            "");
  EXPECT_TRUE(m_ErrorDialog->IsRetryVisible());
  EXPECT_EQ(m_ErrorDialog->TitleButton(), "閉じる") << "on the title the button only closes";
  EXPECT_FALSE(IsOverlayShown());
  EXPECT_EQ(SaveData::GenerateId(), account.generateId);
  // The button has to come back shortly after the dialog opens, hence the limit of 5 in place of
  // the default.
  ASSERT_TRUE(RunUntil([this] { return Title()->startButton->IsInteractable(); }, 5));

  // The retry starts from the terms check: with the acceptance gone it only asks for it.
  m_Loopback.server.ResetSwitches();
  SaveData::SetAcceptedTerms(false);
  m_ErrorManager->OnClickRetryButton();
  m_Headless.RunFrames(2);
  EXPECT_TRUE(DialogOf(Title()->termsConfirmationDialog).IsActive());
  // Still only the failed login: the retry stopped at the terms dialog without sending anything.
  EXPECT_EQ(m_Loopback.server.RequestsTo("UserLogin").size(), 1u);

  ASSERT_TRUE(RunUntil([this] { return DialogOf(Title()->termsConfirmationDialog).IsOpenEnd(); }));
  ASSERT_TRUE(Tap(DialogPath(kTermsDialog, "AcceptButton")));
  ASSERT_TRUE(RunUntilScene("Home"));
  // The failed login plus the one after accepting. The ids survived the failure, so the flow chose
  // login again and not registration.
  EXPECT_EQ(m_Loopback.server.RequestsTo("UserLogin").size(), 2u);
  EXPECT_TRUE(m_Loopback.server.RequestsTo("UserRegister").empty())
      << "the retry read the registration state again";
}

TEST_F(TitleTest, MaintenanceShowsOnlyTheMaintenanceDialog) {
  ReturningDevice();
  StartTitle();
  m_Loopback.server.SetMaintenance(true);
  TapStart();
  ASSERT_TRUE(RunUntil([this] { return m_ErrorDialog->IsActive(); }));
  // Two more frames give a second dialog the chance to open, which openCount would then show.
  m_Headless.RunFrames(2);
  EXPECT_EQ(m_ErrorDialog->openCount, 1);
  EXPECT_FALSE(m_ErrorDialog->IsRetryVisible());
  EXPECT_FALSE(m_ErrorManager->HasRetryAction());
  EXPECT_FALSE(IsOverlayShown());
  // ErrorStartingWith gives an empty text when no line matches, so maintenance must not be logged
  // as a login error.
  EXPECT_EQ(ErrorStartingWith("ログイン処理エラー"), "");
}

// A registration reply that cannot make the device registered.
struct BadRegistration {
  const char* name;
  // When false the reply carries no account at all, and the two ids below are not used.
  bool hasAccount;
  const char* generateId;
  const char* publicId;
};

class BadRegistrationTest : public TitleTest,
                            public ::testing::WithParamInterface<BadRegistration> {};

TEST_P(BadRegistrationTest, IsACommunicationFailureWithRetryThatStoresAndSendsNothing) {
  const BadRegistration& bad = GetParam();
  // Replaces the server's registration with a valid reply that has one thing broken, so a
  // rejection can only come from that. The case is captured by value, which leaves the handler
  // independent of the test's reference.
  m_Loopback.server.AddEndpoint("UserRegister", {[bad](const testserver::Call&) {
                                                   Orvessa::LoginMpo reply =
                                                       Orvessa::fixtures::RegisterReply();
                                                   if (!bad.hasAccount) {
                                                     reply.userDto = nullptr;
                                                   } else {
                                                     reply.userDto->generate_id = bad.generateId;
                                                     reply.userDto->public_id = bad.publicId;
                                                   }
                                                   const wire::Bytes bytes = wire::Encode(reply);
                                                   return std::string(bytes.begin(), bytes.end());
                                                 },
                                                 [] { return std::string(); }});
  // With the terms accepted beforehand, the tap goes straight to the registration.
  SaveData::SetAcceptedTerms(true);
  StartTitle();
  // Taken before the tap and compared afterwards: a rejected reply must not replace the cached
  // account.
  const auto cachedAccount = GameData::UserDto();
  TapStart();
  ASSERT_TRUE(RunUntil([this] { return m_ErrorDialog->IsActive(); }));
  EXPECT_TRUE(m_ErrorDialog->IsRetryVisible());
  EXPECT_NE(ErrorStartingWith("ログイン処理エラー: "), "");
  EXPECT_TRUE(SaveData::GenerateId().empty());
  EXPECT_TRUE(SaveData::PublicId().empty());
  EXPECT_EQ(GameData::UserDto(), cachedAccount);
  EXPECT_EQ(AnalyticsCount("first_open"), 0);
  EXPECT_EQ(AttributionCount("first_open"), 0);
  EXPECT_FALSE(Orvessa::GameManager::IsTutorial());
  EXPECT_FALSE(IsOverlayShown());
  // Leaves time for a late scene change, which a check made right after the dialog opened would
  // miss.
  m_Headless.RunFrames(30);
  EXPECT_EQ(ActiveScene(), "Title");

  // The server mends itself; the retry registers.
  m_Loopback.server.RestoreEndpoints();
  m_ErrorManager->OnClickRetryButton();
  ASSERT_TRUE(RunUntilScene("Game"));
  EXPECT_FALSE(SaveData::GenerateId().empty());
  // The count was 0 after the bad reply and is 1 now, so only the registration that succeeded was
  // reported.
  EXPECT_EQ(AnalyticsCount("first_open"), 1);
}

// The last two cases each spoil one id and keep the other filled, so checking just one of them
// would let a bad reply through.
INSTANTIATE_TEST_SUITE_P(Replies, BadRegistrationTest,
                         ::testing::Values(BadRegistration{"NoAccount", false, "", ""},
                                           BadRegistration{"EmptyGenerateId", true, "", "P-1"},
                                           BadRegistration{"EmptyPublicId", true, "G-1", ""}),
                         [](const auto& test) { return std::string(test.param.name); });

// Where the install came from reaches the server after registration, without holding up the
// scene change; no referrer, or a plug-in that stays silent, sends nothing and shows nothing.
struct ReferrerCase {
  const char* name;
  const char* reply;  // null: the plug-in never answers
  bool isReported;
};

class InstallReferrerTest : public TitleTest, public ::testing::WithParamInterface<ReferrerCase> {};

TEST_P(InstallReferrerTest, IsReportedOnlyWhenThereIsOne) {
  const ReferrerCase& c = GetParam();
  // Tests for null, not for an empty text: the NoReferrer case still gets an answer from the
  // plug-in, while Silent gets none.
  if (c.reply) {
    m_Local.installReferrer.AnswerWith(c.reply);
  } else {
    m_Local.installReferrer.StaySilent();
  }
  SaveData::SetAcceptedTerms(true);
  StartTitle();
  TapStart();
  ASSERT_TRUE(RunUntilScene("Game"));
  if (c.isReported) {
    // The report may arrive after Game is already active, so it is waited for separately.
    ASSERT_TRUE(RunUntil(
        [this] { return !m_Loopback.server.RequestsTo("InsertInstallReferrerHistory").empty(); }));
  } else {
    // The condition is never met, so the whole span is run through; the result is ignored because
    // giving up is the expected end.
    RunUntil([] { return false; }, 240);  // past the plug-in's 3 s limit
  }
  const auto reports = m_Loopback.server.RequestsTo("InsertInstallReferrerHistory");
  if (!c.isReported) {
    EXPECT_TRUE(reports.empty());
  } else {
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Field(reports[0], "generate_id"), SaveData::GenerateId());
    // Only the part of the plug-in's answer before the first comma is sent:
    // "utm_source=friend,1700000000,1700000100" gives "utm_source=friend".
    EXPECT_EQ(Field(reports[0], "referrer"), "utm_source=friend");
  }
  // Referrer trouble stays invisible to the player and leaves nothing unhandled in the log.
  EXPECT_FALSE(m_ErrorDialog->IsActive());
  EXPECT_TRUE(m_Headless.Log().UnhandledTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Plugin, InstallReferrerTest,
    ::testing::Values(ReferrerCase{"Referrer", "utm_source=friend,1700000000,1700000100", true},
                      ReferrerCase{"NoReferrer", "", false},
                      ReferrerCase{"Silent", nullptr, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TitleTest, TheTermsTextFillsOnlyTheLiteralPlaceholderWithTheAppName) {
  SaveData::SetTermsOfService("{0} の規約 {1} {0:D} %s %n {{0}}");
  StartTitle();
  ASSERT_TRUE(Tap("Canvas/SafeArea/TermsOfUseButton"));
  m_Headless.RunFrames(1);
  EXPECT_TRUE(DialogOf(Title()->termsOfUseDialog).IsActive());
  EXPECT_EQ(Title()->termsOfUseText->Text(), "Orvessa の規約 {1} {0:D} %s %n {Orvessa}");
}

TEST_F(TitleTest, ThePrivacyButtonOpensThePrivacyPolicyPage) {
  StartTitle();
  ASSERT_TRUE(Tap("Canvas/SafeArea/PrivacyPolicyButton"));
  // Comparing the whole list also proves that the tap opened one page and not several.
  EXPECT_EQ(m_Local.urls.Opened(),
            std::vector<std::string>{std::string(AppData::PrivacyPolicyURL)});
}

}  // namespace
}  // namespace titletest
