#pragma once
// The store's in-app update service: reads whether a newer version of the app is available and
// starts an update with the information it read. An immediate update takes the whole screen;
// when it installs, the store restarts the app, so the operation only ever completes when the
// player backs out or the update fails.

#include "platform/AsyncOperation.h"

#include <string_view>

namespace platform {

enum class UpdateAvailability { Unknown, NotAvailable, Available, InProgress };

std::string_view ToString(UpdateAvailability availability);

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::Unknown;
  int availableVersionCode = 0;
  bool operator==(const AppUpdateInfo&) const = default;
};

enum class AppUpdateType { Immediate, Flexible };

struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::Immediate;
  bool allowAssetPackDeletion = false;
  bool operator==(const AppUpdateOptions&) const = default;
};

enum class AppUpdateOutcome { Cancelled, Failed };

class AppUpdateService {
public:
  virtual ~AppUpdateService() = default;
  // Fails when the store cannot be asked.
  virtual AsyncOperation<AppUpdateInfo> RequestAppUpdateInfo() = 0;
  virtual AsyncOperation<AppUpdateOutcome> StartUpdate(const AppUpdateInfo& info,
                                                       const AppUpdateOptions& options) = 0;
};

}  // namespace platform
