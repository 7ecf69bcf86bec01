// Deleting the account against the local server: the server's deletion, the local erase and the
// completion notice; the request flag across a restart; failed requests that must not erase.

#include <chrono>
#include <string>
#include <vector>

#include "AccountFixture.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/GameNotificationContent.h"
#include "services/LocalNotificationController.h"

namespace accounttest {
namespace {

const std::string kConfirm = "AccountDeletionConfirmDialog";

class AccountDeletionTest : public AccountTest {
protected:
  // The player's device with an account and a value under every kind of setting.
  testserver::Account StartPlayer(const std::string& name) {
    Start(name, "Home");
    const testserver::Account account = RegisterOnDevice();
    device->StoreEveryKnownKey();
    auto user = std::make_shared<Orvessa::UserDto>();
    user->generate_id = account.generateId;
    user->public_id = account.publicId;
    GameData::SetUserDto(user);
    return account;
  }
  bool IsOnServer(const testserver::Account& account) {
    return loopback.server
        .WithState([&](testserver::AccountStore& store) { return store.Find(account.generateId); })
        .has_value();
  }
  // The menu's delete entry, then the confirmation's delete button.
  void ConfirmDeletion() {
    ASSERT_TRUE(device->Tap(Menu("DeleteAccountButton")));
    device->Settle();
    ASSERT_TRUE(device->Find<AccountDeletionManager>().confirmDialog->IsOpenEnd());
    ASSERT_TRUE(device->Tap(DeletionPanel(kConfirm, "DeleteButton")));
  }
};

TEST_F(AccountDeletionTest, ServerDeletesThenTheDeviceErasesEverythingAndOffersToQuit) {
  const testserver::Account account = StartPlayer("device");
  loopback.server.SetDelay(std::chrono::seconds(10));
  ConfirmDeletion();
  ASSERT_TRUE(
      device->RunUntil([&] { return !loopback.server.RequestsTo("DeleteAccount").empty(); }));

  // While the server works the flag is on the disk, so a crash now still erases at the next start.
  EXPECT_TRUE(AccountDeletionManagerBase::IsRequested());
  EXPECT_EQ(device->FlushedInt(AccountDeletionManagerBase::IsRequestedKey), 1);
  EXPECT_TRUE(device->IsOverlayShown());
  loopback.server.ReleaseDelayed();

  AccountDeletionManager& manager = device->Find<AccountDeletionManager>();
  ASSERT_TRUE(device->RunUntil([&] { return manager.completeDialog->IsActive(); }));
  device->Settle();
  EXPECT_FALSE(IsOnServer(account));
  EXPECT_EQ(
      loopback.server.RequestsTo("DeleteAccount").front().fields,
      (std::vector<std::pair<std::string, std::string>>{{"generate_id", account.generateId}}));
  EXPECT_EQ(device->StoredKeys(), std::vector<std::string>{});
  EXPECT_EQ(device->FlushedInt(SaveData::GenerateIdKey), -1);
  EXPECT_EQ(device->FlushedInt(AccountDeletionManagerBase::IsRequestedKey), -1);
  EXPECT_FALSE(GameData::UserDto()->generate_id.has_value() &&
               !GameData::UserDto()->generate_id->empty());
  EXPECT_FALSE(manager.confirmDialog->IsActive());
  EXPECT_FALSE(device->IsOverlayShown());
  EXPECT_FALSE(device->ErrorDialog().IsActive());

  ASSERT_TRUE(device->Tap(DeletionPanel("AccountDeletionCompleteDialog", "QuitButton")));
  EXPECT_TRUE(device->Headless().GetEngine().GetApplication().IsQuitRequested());
}

// The notifications are scheduled as the app goes away, with the texts of the player's language:
// reading it must not store a default into the emptied store, which must stay empty until the
// next start.
TEST_F(AccountDeletionTest, TheStoreStaysEmptyThroughTheQuitAfterADeletion) {
  StartPlayer("device");
  engine::testing::Headless& h = device->Headless();
  platform::LocalNotifications phone;
  Orvessa::LocalNotification notification{phone, h.GetSettings(), h.GetEngine().GetDeviceClock()};
  Orvessa::LocalNotificationController::CreateInstance(
      h.GetWorld(), notification, phone, h.GetSettings(), Orvessa::ReadGameNotificationContent);
  h.RunFrames(1);
  ConfirmDeletion();
  AccountDeletionManager& manager = device->Find<AccountDeletionManager>();
  ASSERT_TRUE(device->RunUntil([&] { return manager.completeDialog->IsActive(); }));
  device->Settle();
  ASSERT_EQ(device->StoredKeys(), std::vector<std::string>{});

  ASSERT_TRUE(device->Tap(DeletionPanel("AccountDeletionCompleteDialog", "QuitButton")));
  h.GetEngine().GetApplication().NotifyQuit();  // what the engine's loop ends with
  EXPECT_EQ(device->StoredKeys(), std::vector<std::string>{});
  EXPECT_EQ(device->FlushedInt(Localization::LanguageKey), -1);
  device.reset();  // the controller goes before the services it holds
}

// Only a stored 1 is a pending deletion; it erases every key before anything else runs.
TEST_F(AccountDeletionTest, PendingFlagErasesEveryKeyAtTheNextStart) {
  const struct {
    const char* what;
    std::optional<int> flag;
    bool isErased;
  } cases[] = {{"flag 1", 1, true},
               {"flag 0", 0, false},
               {"flag 2", 2, false},
               {"no flag", std::nullopt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartPlayer(c.what);
    engine::SettingsStore& store = device->Headless().GetSettings();
    if (c.flag) store.SetInt(AccountDeletionManagerBase::IsRequestedKey, *c.flag);
    store.Flush();
    const std::vector<std::string> stored = device->StoredKeys();

    Start(c.what);  // the app starts again on the same store
    EXPECT_EQ(device->KeysBeforeLoad(), stored);
    EXPECT_EQ(device->KeysAfterLoad(), c.isErased ? std::vector<std::string>{} : stored);
    EXPECT_EQ(SaveData::IsUserRegistered(), !c.isErased);
    EXPECT_EQ(SaveData::AcceptedTerms(), !c.isErased);
  }
}

// The server deleted nothing, so the flag is cleared and the next start keeps the account.
TEST_F(AccountDeletionTest, FailedRequestClearsTheFlagAndKeepsTheAccount) {
  enum class Failure { Communication, Maintenance };
  const struct {
    const char* what;
    Failure failure;
  } cases[] = {{"communication failure", Failure::Communication},
               {"maintenance", Failure::Maintenance}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testserver::Account account = StartPlayer(c.what);
    // Everything stays; the flag is there, as 0.
    std::vector<std::string> stored = device->StoredKeys();
    stored.push_back(std::string(AccountDeletionManagerBase::IsRequestedKey));
    if (c.failure == Failure::Maintenance) {
      loopback.server.SetMaintenance(true);
    } else {
      loopback.server.SetHttpError(500);
    }
    ConfirmDeletion();
    ASSERT_TRUE(device->RunUntil([&] { return device->ErrorDialog().IsActive(); }));
    loopback.server.ResetSwitches();
    device->Settle();

    AccountDeletionManager& manager = device->Find<AccountDeletionManager>();
    EXPECT_FALSE(AccountDeletionManagerBase::IsRequested());
    EXPECT_EQ(device->FlushedInt(AccountDeletionManagerBase::IsRequestedKey), 0);
    EXPECT_TRUE(IsOnServer(account));
    EXPECT_EQ(device->StoredKeys(), stored);
    EXPECT_TRUE(manager.confirmDialog->IsActive());
    EXPECT_FALSE(manager.completeDialog->IsActive());
    EXPECT_FALSE(device->IsOverlayShown());
    EXPECT_EQ(device->ErrorDialog().openCount, 1);
    EXPECT_EQ(device->ErrorDialog().Title(),
              Localization::GetText(c.failure == Failure::Maintenance ? "error_maintenance"
                                                                      : "error_comm"));
    EXPECT_EQ(device->ErrorDialog().IsRetryVisible(), c.failure == Failure::Communication);

    Start(c.what);  // leaving the app and coming back erases nothing
    EXPECT_EQ(device->KeysAfterLoad(), stored);
    EXPECT_EQ(SaveData::GenerateId(), account.generateId);
  }
}

TEST_F(AccountDeletionTest, RetryAfterACommunicationFailureDeletesTheAccount) {
  const testserver::Account account = StartPlayer("device");
  loopback.server.SetHttpError(500);
  ConfirmDeletion();
  ASSERT_TRUE(device->RunUntil([&] { return device->ErrorDialog().IsActive(); }));
  loopback.server.ResetSwitches();
  device->Errors().OnClickRetryButton();
  AccountDeletionManager& manager = device->Find<AccountDeletionManager>();
  ASSERT_TRUE(device->RunUntil([&] { return manager.completeDialog->IsActive(); }));
  EXPECT_FALSE(IsOnServer(account));
  EXPECT_EQ(device->StoredKeys(), std::vector<std::string>{});
}

}  // namespace
}  // namespace accounttest
