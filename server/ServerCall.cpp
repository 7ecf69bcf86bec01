/*
 * Ends a failed server call: the overlay closes, a cancellation passes straight on, and any other
 * failure reaches the hook and, unless it is maintenance, the retry dialog before being rethrown.
 */
#include "server/ServerCall.h"

#include "engine/tasks/Failures.h"
#include "foundation/dialog/LoadingManager.h"
#include "server/ErrorManager.h"
#include "server/ServerMaintenanceException.h"

namespace Orvessa {

bool ServerCall::IsMaintenance(const std::exception_ptr& failure) {
  return engine::Holds<ServerMaintenanceException>(failure);
}

void ServerCall::Fail(std::exception_ptr failure, const RetryAction& retry, FailureHook onFailure) {
  LoadingManager::CloseOverlay();
  if (engine::Holds<engine::TaskCanceled>(failure)) {
    std::rethrow_exception(failure);
  }
  // An exception thrown by the hook replaces the failure and skips the dialog.
  if (onFailure) {
    onFailure(failure);
  }
  if (!IsMaintenance(failure)) {
    if (ErrorManager* errors = ErrorManager::Instance()) {
      errors->Open(ErrorManager::Reason::CommunicationFailure, retry);
    }
  }
  std::rethrow_exception(failure);
}

}  // namespace Orvessa
