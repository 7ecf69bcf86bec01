#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace Orvessa::Title {

// The account deletion's contract with the rest of the app: the persisted request flag and the
// load hook that honours it. The flag is set before the server is asked to delete the account
// and cleared once the device has erased its own copy (or the request failed), so an app that
// ends in between erases the settings store at its next start instead of keeping the id of an
// account the server no longer has. The scene's deletion flow is a subclass.
class AccountDeletionManagerBase : public engine::Component {
public:
  static constexpr std::string_view IsRequestedKey = "AccountDeletionManager.IsRequested";

  // True only for a stored 1; every write is flushed at once.
  static bool IsRequested();
  static void SetIsRequested(bool value);

  // The app's very first load hook, before the first scene and before anything else reads the
  // settings store: a pending deletion erases every key, so the device starts as a new install.
  // It works on the running engine's store, so the engine must exist when it runs.
  static void OnAppLoad();

  // The confirmation's delete button: starts the deletion without waiting.
  void OnClickDeleteButton();
  // The completion notice's button: ends the app.
  void OnClickQuitButton();

  virtual engine::Task<> RequestAccountDeletion() = 0;

protected:
  AccountDeletionManagerBase() = default;
  // Deletes every key of the settings store and makes that durable at once, so a crash right
  // after the erase cannot bring the old ids back.
  static void EraseDeviceSettings();
};

}  // namespace Orvessa::Title
