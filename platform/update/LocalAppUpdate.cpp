/*
 * Replies to both requests from scripted answers, with no store involved, and keeps a list of the
 * update attempts.
 */
#include "platform/update/LocalAppUpdate.h"

#include "platform/system/PlatformLog.h"

namespace platform {

std::string_view ToString(UpdateAvailability availability) {
  switch (availability) {
    case UpdateAvailability::Unknown:
      return "Unknown";
    case UpdateAvailability::NotAvailable:
      return "NotAvailable";
    case UpdateAvailability::Available:
      return "Available";
    case UpdateAvailability::InProgress:
      return "InProgress";
  }
  // Reached only by a value outside the enumeration; with no default case, a compiler can warn
  // about an unhandled enumerator.
  return "Unknown";
}

AsyncOperation<AppUpdateInfo> LocalAppUpdate::RequestAppUpdateInfo() {
  return m_InfoAnswer.Start();
}

AsyncOperation<AppUpdateOutcome> LocalAppUpdate::StartUpdate(const AppUpdateInfo& info,
                                                             const AppUpdateOptions& options) {
  // Stored by value and before the answer starts, so whatever the answer sets off already finds
  // this attempt listed.
  m_Attempts.push_back({info, options});
  LogInfo("AppUpdate",
          std::string(options.type == AppUpdateType::Immediate ? "immediate" : "flexible") +
              " update started (" + std::string(ToString(info.availability)) + ")");
  return m_UpdateAnswer.Start();
}

}  // namespace platform
