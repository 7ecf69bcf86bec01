/*
 * Supplies the parts of the account server call that do not depend on the reply type: showing and
 * hiding the overlay, and the common path for failures.
 */
#include "title/account/AccountServerCall.h"

#include "foundation/dialog/LoadingManager.h"
#include "server/ErrorManager.h"
#include "server/ServerMaintenanceException.h"

namespace Orvessa::Title {
namespace {

// Rethrowing is how the type behind an exception_ptr is tested. The pointer must not be null.
bool IsMaintenance(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ServerMaintenanceException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void AccountServerCall::OpenOverlay() {
  if (LoadingManager* loading = LoadingManager::Instance()) {
    loading->Open(30);
  }
}

void AccountServerCall::CloseOverlay() {
  if (LoadingManager* loading = LoadingManager::Instance()) {
    loading->Close();
  }
}

void AccountServerCall::Fail(std::exception_ptr failure, const RetryAction& retry, FailureHook onFailure) {
  CloseOverlay();
  // Runs after the overlay has closed but before the error dialog opens, for maintenance as well.
  if (onFailure) {
    onFailure();
  }
  if (!IsMaintenance(failure)) {
    if (ErrorManager* errors = ErrorManager::Instance()) {
      errors->Open(ErrorManager::Reason::CommunicationFailure, retry);
    }
  }
  std::rethrow_exception(failure);
}

}  // namespace Orvessa::Title
