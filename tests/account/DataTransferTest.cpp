// Moving an account between devices through the menu and the dialogs, against the local server:
// the transfer password and ID on the first device, the take-over on the second, what the first
// device sees afterwards, refusals, the password change, and failures of the calls.

#include <optional>
#include <string>

#include "AccountFixture.h"
#include "records/wire/Codec.h"
#include "server/OrvessaController.h"

namespace accounttest {
namespace {

using Orvessa::OrvessaController;

const std::string kSetting = "DataTransferSettingDialog";
const std::string kSettingSuccess = "DataTransferSettingSuccessDialog";
const std::string kMenu = "DataTransferProcessSelectDialog";
const std::string kExecute = "DataTransferExecuteDialog";
const std::string kChange = "PasswordChangeDialog";

class DataTransferTest : public AccountTest {
protected:
  // On the running device: menu, password set-up, OK; the success dialog is open afterwards.
  std::string IssueTransferId(const std::string& password) {
    Device& d = *device;
    EXPECT_TRUE(d.Tap(Menu("TransferSettingButton")));
    d.Settle();
    EXPECT_TRUE(d.Tap(Panel(kMenu, "ConfigureButton")));
    d.Settle();
    EXPECT_TRUE(d.Type(Panel(kSetting, "PasswordInputField"), password));
    EXPECT_TRUE(d.Tap(Panel(kSetting, "OkButton")));
    auto& success = d.Find<DataTransferSettingSuccessDialog>();
    EXPECT_TRUE(d.RunUntil([&] { return success.IsActive(); }));
    d.Settle();
    return SaveData::TransferId();
  }

  // On the running device: the take-over dialog filled in and executed, until its call ended.
  void TakeOver(const std::string& transferId, const std::string& password) {
    Device& d = *device;
    EXPECT_TRUE(d.Tap(Menu("TakeOverButton")));
    d.Settle();
    EXPECT_TRUE(d.Type(Panel(kExecute, "TransferIdInputField"), transferId));
    EXPECT_TRUE(d.Type(Panel(kExecute, "PasswordInputField"), password));
    const std::size_t sent = loopback.server.RequestsTo("GetTakeOver").size();
    EXPECT_TRUE(d.Tap(Panel(kExecute, "ExecuteButton")));
    EXPECT_TRUE(d.RunUntil([&] {
      return loopback.server.RequestsTo("GetTakeOver").size() > sent && !d.IsOverlayShown();
    }));
    d.Settle();
  }

  // After a refused take-over: the failure notice closed, the password typed again, executed;
  // whether the account moved (the success dialog opened).
  bool TakeOverAgainWith(const std::string& password) {
    Device& d = *device;
    if (!d.Tap(Panel("DataTransferFailureDialog", "CloseButton"))) return false;
    d.Settle();
    d.Find<DataTransferExecuteDialog>().passwordInputField->SetText(password);
    if (!d.Tap(Panel(kExecute, "ExecuteButton"))) return false;
    return d.RunUntil([&] { return d.Find<DataTransferSuccessDialog>().IsActive(); });
  }
};

TEST_F(DataTransferTest, AccountMovesToASecondDeviceAndTheFirstSeesItMoved) {
  Start("first");
  const testserver::Account account = RegisterOnDevice();

  // Without a transfer ID the menu explains and offers the set-up.
  ASSERT_TRUE(device->Tap(Menu("TransferSettingButton")));
  device->Settle();
  EXPECT_TRUE(device->IsShown(Panel(kMenu, "Description")));
  EXPECT_FALSE(device->IsShown(Panel(kMenu, "TransferId")));
  EXPECT_TRUE(device->IsShown(Panel(kMenu, "ConfigureButton")));
  EXPECT_FALSE(device->IsShown(Panel(kMenu, "PasswordChangeButton")));
  ASSERT_TRUE(device->Tap(Panel(kMenu, "ConfigureButton")));
  device->Settle();

  // OK follows the password rule as the player types; the field shows only the mask.
  const std::string field = Panel(kSetting, "PasswordInputField");
  EXPECT_FALSE(device->IsInteractable(Panel(kSetting, "OkButton")));
  ASSERT_TRUE(device->Type(field, "secret1"));
  EXPECT_FALSE(device->IsInteractable(Panel(kSetting, "OkButton")));
  ASSERT_TRUE(device->Type(field, "2"));
  EXPECT_TRUE(device->IsInteractable(Panel(kSetting, "OkButton")));
  EXPECT_EQ(device->Shown(field), "********");
  ASSERT_TRUE(device->Tap(Panel(kSetting, "OkButton")));
  auto& success = device->Find<DataTransferSettingSuccessDialog>();
  ASSERT_TRUE(device->RunUntil([&] { return success.IsActive(); }));
  device->Settle();

  // The server's ID is stored and shown with the password in the clear; menu and set-up closed.
  const std::optional<std::string> issued = loopback.server.WithState(
      [&](testserver::AccountStore& store) { return store.TakeoverIdOf(account.accountId); });
  ASSERT_TRUE(issued);
  EXPECT_EQ(SaveData::TransferId(), *issued);
  EXPECT_EQ(device->Shown(Panel(kSettingSuccess, "TransferIdInputField")), *issued);
  EXPECT_EQ(device->Shown(Panel(kSettingSuccess, "PasswordInputField")), "secret12");
  EXPECT_FALSE(device->Find<DataTransferProcessSelectDialog>().IsActive());
  EXPECT_FALSE(device->Find<DataTransferSettingDialog>().IsActive());
  EXPECT_FALSE(device->IsOverlayShown());
  ASSERT_TRUE(device->Tap(Panel(kSettingSuccess, "CloseButton")));
  device->Settle();

  // With an ID the menu shows it and offers the password change instead.
  ASSERT_TRUE(device->Tap(Menu("TransferSettingButton")));
  device->Settle();
  EXPECT_FALSE(device->IsShown(Panel(kMenu, "Description")));
  EXPECT_EQ(device->Shown(Panel(kMenu, "TransferId/TransferIdInputField")), *issued);
  EXPECT_FALSE(device->IsShown(Panel(kMenu, "ConfigureButton")));
  EXPECT_TRUE(device->IsShown(Panel(kMenu, "PasswordChangeButton")));

  // The second device takes the account over; the execute button waits for both fields.
  Start("second");
  ASSERT_TRUE(device->Tap(Menu("TakeOverButton")));
  device->Settle();
  EXPECT_FALSE(device->IsInteractable(Panel(kExecute, "ExecuteButton")));
  ASSERT_TRUE(device->Type(Panel(kExecute, "TransferIdInputField"), *issued));
  EXPECT_FALSE(device->IsInteractable(Panel(kExecute, "ExecuteButton")));
  ASSERT_TRUE(device->Type(Panel(kExecute, "PasswordInputField"), "secret12"));
  EXPECT_TRUE(device->IsInteractable(Panel(kExecute, "ExecuteButton")));
  EXPECT_EQ(device->Shown(Panel(kExecute, "PasswordInputField")), "********");
  ASSERT_TRUE(device->Tap(Panel(kExecute, "ExecuteButton")));
  auto& moved = device->Find<DataTransferSuccessDialog>();
  ASSERT_TRUE(device->RunUntil([&] { return moved.IsActive(); }));
  device->Settle();
  EXPECT_FALSE(device->Find<DataTransferExecuteDialog>().IsActive());
  EXPECT_EQ(SaveData::PublicId(), account.publicId);
  EXPECT_FALSE(SaveData::GenerateId().empty());
  EXPECT_NE(SaveData::GenerateId(), account.generateId);
  EXPECT_EQ(SaveData::TransferId(), *issued);
  const std::string secondId = SaveData::GenerateId();
  ASSERT_FALSE(Await(OrvessaController::UserLogin(secondId, "1.0.0"))->error);

  // The first device's next start: its login reply carries no account (the moved notice).
  Start("first");
  EXPECT_EQ(SaveData::GenerateId(), account.generateId);
  const auto login = Await(OrvessaController::UserLogin(SaveData::GenerateId(), "1.0.0"));
  ASSERT_FALSE(login->error) << login->ErrorText();
  EXPECT_FALSE(login->value->userDto);
}

TEST_F(DataTransferTest, RefusedIdOrPasswordOpensTheFailureNoticeAndStoresNothing) {
  Start("first");
  RegisterOnDevice();
  const std::string transferId = IssueTransferId("right-password");

  Start("second");
  const struct {
    const char* what;
    std::string id;
    std::string password;
  } cases[] = {{"wrong password", transferId, "wrong-password"},
               {"unknown id", "NOSUCHID2345", "right-password"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TakeOver(c.id, c.password);
    Dialog& failure = *device->Find<DataTransferExecuteDialog>().failureDialog;
    EXPECT_TRUE(failure.IsActive());
    EXPECT_TRUE(device->Find<DataTransferExecuteDialog>().IsActive());  // open for another try
    EXPECT_FALSE(device->Find<DataTransferSuccessDialog>().IsActive());
    EXPECT_FALSE(device->ErrorDialog().IsActive());
    EXPECT_FALSE(device->IsOverlayShown());
    EXPECT_EQ(Device::AccountIds(), (std::vector<std::string>{"", "", ""}));
    ASSERT_TRUE(device->Tap(Panel("DataTransferFailureDialog", "CloseButton")));
    device->Settle();
    ASSERT_TRUE(device->Tap(Panel(kExecute, "CancelButton")));
    device->Settle();
  }
}

TEST_F(DataTransferTest, PasswordChangeKeepsTheIdAndOnlyTheNewPasswordTakesOver) {
  Start("first");
  RegisterOnDevice();
  const std::string transferId = IssueTransferId("first-pass");
  ASSERT_TRUE(device->Tap(Panel(kSettingSuccess, "CloseButton")));
  device->Settle();

  ASSERT_TRUE(device->Tap(Menu("TransferSettingButton")));
  device->Settle();
  ASSERT_TRUE(device->Tap(Panel(kMenu, "PasswordChangeButton")));
  device->Settle();
  const std::string current = Panel(kChange, "CurrentPasswordInputField");
  const std::string fresh = Panel(kChange, "NewPasswordInputField");
  const std::string ok = Panel(kChange, "OkButton");
  ASSERT_TRUE(device->Type(fresh, "second-pass"));
  EXPECT_FALSE(device->IsInteractable(ok));  // no current password yet
  ASSERT_TRUE(device->Type(current, "wrong-pass"));
  EXPECT_TRUE(device->IsInteractable(ok));
  EXPECT_EQ(device->Shown(current), "**********");
  EXPECT_EQ(device->Shown(fresh), "***********");

  // A wrong current password: the failure notice over the still open dialog.
  ASSERT_TRUE(device->Tap(ok));
  Dialog& failure = *device->Find<PasswordChangeDialog>().failureDialog;
  ASSERT_TRUE(device->RunUntil([&] { return failure.IsActive(); }));
  device->Settle();
  EXPECT_TRUE(device->Find<PasswordChangeDialog>().IsActive());
  EXPECT_FALSE(device->ErrorDialog().IsActive());
  ASSERT_TRUE(device->Tap(Panel("PasswordChangeFailureDialog", "CloseButton")));
  device->Settle();

  // The right one: the success dialog shows the same ID with the new password.
  auto& currentField = *device->Find<PasswordChangeDialog>().currentPasswordInputField;
  currentField.SetText("first-pass");
  ASSERT_TRUE(device->Tap(ok));
  auto& success = device->Find<DataTransferSettingSuccessDialog>();
  ASSERT_TRUE(device->RunUntil([&] { return success.IsActive(); }));
  device->Settle();
  EXPECT_FALSE(device->Find<PasswordChangeDialog>().IsActive());
  EXPECT_FALSE(device->Find<DataTransferProcessSelectDialog>().IsActive());
  EXPECT_EQ(SaveData::TransferId(), transferId);
  EXPECT_EQ(device->Shown(Panel(kSettingSuccess, "TransferIdInputField")), transferId);
  EXPECT_EQ(device->Shown(Panel(kSettingSuccess, "PasswordInputField")), "second-pass");
  const auto changes = loopback.server.RequestsTo("ChangePassword");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes.back().fields,
            (std::vector<std::pair<std::string, std::string>>{{"takeover_id", transferId},
                                                              {"old_password", "first-pass"},
                                                              {"new_password", "second-pass"},
                                                              {"retry", "False"}}));

  Start("second");
  TakeOver(transferId, "first-pass");
  EXPECT_TRUE(device->Find<DataTransferExecuteDialog>().failureDialog->IsActive());
  ASSERT_TRUE(TakeOverAgainWith("second-pass"));
  EXPECT_EQ(SaveData::TransferId(), transferId);
}

// The take-over uses the password up, and the new device keeps the transfer ID, so its menu
// offers the password change: from the used-up password it sets the new one, and the account
// moves on to a third device with the new password only.
TEST_F(DataTransferTest, AMovedAccountSetsItsNewPasswordOnTheNewDeviceAndMovesOnWithIt) {
  Start("first");
  RegisterOnDevice();
  const std::string transferId = IssueTransferId("first-pass");

  Start("second");
  TakeOver(transferId, "first-pass");
  ASSERT_TRUE(device->Find<DataTransferSuccessDialog>().IsActive());
  ASSERT_TRUE(device->Tap(Panel("DataTransferSuccessDialog", "TitleButton")));
  device->Settle();
  ASSERT_TRUE(device->Tap(Menu("TransferSettingButton")));
  device->Settle();
  EXPECT_EQ(device->Shown(Panel(kMenu, "TransferId/TransferIdInputField")), transferId);
  ASSERT_TRUE(device->Tap(Panel(kMenu, "PasswordChangeButton")));
  device->Settle();
  ASSERT_TRUE(device->Type(Panel(kChange, "CurrentPasswordInputField"), "first-pass"));
  ASSERT_TRUE(device->Type(Panel(kChange, "NewPasswordInputField"), "second-pass"));
  ASSERT_TRUE(device->Tap(Panel(kChange, "OkButton")));
  auto& changed = device->Find<DataTransferSettingSuccessDialog>();
  ASSERT_TRUE(device->RunUntil([&] { return changed.IsActive(); }));
  device->Settle();
  EXPECT_FALSE(device->Find<PasswordChangeDialog>().failureDialog->IsActive());
  const std::string secondId = SaveData::GenerateId();

  Start("third");
  TakeOver(transferId, "first-pass");
  EXPECT_TRUE(device->Find<DataTransferExecuteDialog>().failureDialog->IsActive())
      << "the used-up password does not move the account";
  ASSERT_TRUE(TakeOverAgainWith("second-pass"));
  EXPECT_NE(SaveData::GenerateId(), secondId);
}

TEST_F(DataTransferTest, PasswordChangeRetrySendsRetryTrue) {
  Start("first");
  RegisterOnDevice();
  const std::string transferId = IssueTransferId("first-pass");
  ASSERT_TRUE(device->Tap(Panel(kSettingSuccess, "CloseButton")));
  device->Settle();
  auto& change = device->Find<PasswordChangeDialog>();
  change.Open();
  device->Settle();
  change.currentPasswordInputField->SetText("first-pass");
  change.newPasswordInputField->SetText("second-pass");

  loopback.server.SetHttpError(500);
  ASSERT_TRUE(device->Tap(Panel(kChange, "OkButton")));
  ASSERT_TRUE(device->RunUntil([&] { return device->ErrorDialog().IsActive(); }));
  EXPECT_TRUE(device->ErrorDialog().IsRetryVisible());
  EXPECT_FALSE(device->IsOverlayShown());
  loopback.server.ResetSwitches();
  device->Errors().OnClickRetryButton();
  auto& success = device->Find<DataTransferSettingSuccessDialog>();
  ASSERT_TRUE(device->RunUntil([&] { return success.IsActive(); }));

  const auto changes = loopback.server.RequestsTo("ChangePassword");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].fields.back(), (std::pair<std::string, std::string>{"retry", "False"}));
  EXPECT_EQ(changes[1].fields.back(), (std::pair<std::string, std::string>{"retry", "True"}));
  EXPECT_EQ(SaveData::TransferId(), transferId);
}

// Each transfer call, failing: the overlay is gone, nothing is stored, the dialog stays open; a
// communication failure offers the same call again, maintenance shows only its own dialog.
TEST_F(DataTransferTest, FailedCallsStoreNothingAndRetryOnlyCommunicationFailures) {
  enum class Failure { Communication, Maintenance };
  enum class Call { Issue, TakeOver };
  const struct {
    const char* what;
    Call call;
    Failure failure;
  } cases[] = {
      {"issue, HTTP error", Call::Issue, Failure::Communication},
      {"issue, maintenance", Call::Issue, Failure::Maintenance},
      {"take-over, HTTP error", Call::TakeOver, Failure::Communication},
      {"take-over, maintenance", Call::TakeOver, Failure::Maintenance},
  };
  Start("first");
  const testserver::Account account = RegisterOnDevice();
  IssueTransferId("first-pass");

  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.call == Call::Issue ? "first" : std::string("fresh-") + c.what);
    // A retry of an earlier case issued a new ID.
    const std::string transferId = *loopback.server.WithState(
        [&](testserver::AccountStore& store) { return store.TakeoverIdOf(account.accountId); });
    const std::vector<std::string> idsBefore = Device::AccountIds();
    const std::string endpoint = c.call == Call::Issue ? "RegisterTakeOver" : "GetTakeOver";
    const std::size_t sent = loopback.server.RequestsTo(endpoint).size();
    DialogWrapper* open = nullptr;
    if (c.call == Call::Issue) {
      auto& setting = device->Find<DataTransferSettingDialog>();
      setting.Open();
      device->Settle();
      setting.passwordInputField->SetText("first-pass");  // a retry re-issues the ID with it
      open = &setting;
    } else {
      auto& execute = device->Find<DataTransferExecuteDialog>();
      execute.Open();
      device->Settle();
      execute.transferIdInputField->SetText(transferId);
      execute.passwordInputField->SetText("first-pass");
      open = &execute;
    }
    if (c.failure == Failure::Maintenance) {
      loopback.server.SetMaintenance(true);
    } else {
      loopback.server.SetHttpError(503);
    }
    ASSERT_TRUE(device->Tap(Panel(c.call == Call::Issue ? kSetting : kExecute,
                                  c.call == Call::Issue ? "OkButton" : "ExecuteButton")));
    ASSERT_TRUE(device->RunUntil([&] { return device->ErrorDialog().IsActive(); }));
    loopback.server.ResetSwitches();
    device->Settle();

    EXPECT_FALSE(device->IsOverlayShown());
    EXPECT_TRUE(open->IsActive());
    EXPECT_EQ(Device::AccountIds(), idsBefore);
    EXPECT_EQ(device->ErrorDialog().openCount, 1);
    EXPECT_EQ(device->ErrorDialog().Title(),
              Localization::GetText(c.failure == Failure::Maintenance ? "error_maintenance"
                                                                      : "error_comm"));
    EXPECT_EQ(device->ErrorDialog().IsRetryVisible(), c.failure == Failure::Communication);
    if (c.failure == Failure::Communication) {
      device->Errors().OnClickRetryButton();
      EXPECT_TRUE(device->RunUntil([&] {
        return loopback.server.RequestsTo(endpoint).size() == sent + 2 && !device->IsOverlayShown();
      }));
      device->Settle();
      EXPECT_FALSE(open->IsActive());  // the retry went through
    }
  }
}

// A transfer ID request answered without an ID is a failure to retry, not an empty ID.
TEST_F(DataTransferTest, IssueReplyWithoutIdIsAFailureWithRetry) {
  Start("first");
  RegisterOnDevice();
  SaveData::SetTransferId("EARLIER12345");
  const auto emptyReply = [] {
    const wire::Bytes bytes = wire::Encode(Orvessa::TakeOverMpo());
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  };
  loopback.server.AddEndpoint(
      "RegisterTakeOver",
      {[emptyReply](const testserver::Call&) { return emptyReply(); }, emptyReply});
  auto& setting = device->Find<DataTransferSettingDialog>();
  setting.Open();
  device->Settle();
  setting.passwordInputField->SetText("first-pass");
  ASSERT_TRUE(device->Tap(Panel(kSetting, "OkButton")));
  ASSERT_TRUE(device->RunUntil([&] { return device->ErrorDialog().IsActive(); }));
  device->Settle();

  EXPECT_EQ(device->ErrorDialog().Title(), Localization::GetText("error_comm"));
  EXPECT_TRUE(device->ErrorDialog().IsRetryVisible());
  EXPECT_EQ(SaveData::TransferId(), "EARLIER12345");
  EXPECT_TRUE(setting.IsActive());
  EXPECT_FALSE(device->Find<DataTransferSettingSuccessDialog>().IsActive());
  EXPECT_FALSE(device->IsOverlayShown());
}

// The take-over's success dialog: on the title screen it only closes; anywhere else its button
// leads to the title screen.
TEST_F(DataTransferTest, SuccessDialogOnTheTitleScreenAndElsewhere) {
  const struct {
    const char* screen;
    const char* text;
    const char* button;
    bool goesToTitle;
  } cases[] = {{"Title", "transfer_success_text_title", "close", false},
               {"Home", "transfer_success_text", "return_to_title", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    Start("device", c.screen);
    auto& success = device->Find<DataTransferSuccessDialog>();
    success.Open();
    device->Settle();
    EXPECT_EQ(success.isTitle, !c.goesToTitle);
    EXPECT_EQ(success.text->Text(), Localization::GetText(c.text));
    EXPECT_EQ(success.titleButtonText->Text(), Localization::GetText(c.button));
    const engine::Ref<DataTransferSuccessDialog> shown(success);
    ASSERT_TRUE(device->Tap(Panel("DataTransferSuccessDialog", "TitleButton")));
    device->Settle();
    if (c.goesToTitle) {
      EXPECT_TRUE(device->RunUntil([&] { return device->ActiveScene() == "Title"; }, 300));
    } else {
      device->Headless().RunFrames(120);
      EXPECT_TRUE(shown.IsAlive());  // the same scene: no change, not even to itself
      EXPECT_FALSE(shown->IsActive());
    }
  }
}

}  // namespace
}  // namespace accounttest
