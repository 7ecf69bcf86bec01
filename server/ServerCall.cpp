#include "server/ServerCall.h"

#include "foundation/dialog/LoadingManager.h"
#include "server/ErrorManager.h"
#include "server/ServerMaintenanceException.h"

namespace Orvessa {
namespace {

bool IsCancellation(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const engine::TaskCanceled&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool ServerCall::IsMaintenance(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ServerMaintenanceException&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::string ServerCall::FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown failure";
  }
}

void ServerCall::Fail(std::exception_ptr failure, const RetryAction& retry, FailureHook onFailure) {
  LoadingManager::CloseOverlay();
  if (IsCancellation(failure)) {
    std::rethrow_exception(failure);
  }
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
