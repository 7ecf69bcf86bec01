#pragma once
// The analytics SDK as the game sees it: a dependency check that must pass before anything is
// sent, collection on/off, named events with typed parameters, the user id and user properties.

#include "platform/AsyncOperation.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Outcome of the SDK's check of what it needs on the device (and its attempt to fix it).
enum class DependencyStatus {
  Available,
  Disabled,
  Invalid,
  Missing,
  PermissionDenied,
  Updating,
  UpdateRequired,
  Other
};

std::string_view ToString(DependencyStatus status);

// The SDK takes 32- and 64-bit integers, doubles and texts as parameter values.
using AnalyticsValue = std::variant<std::int32_t, std::int64_t, double, std::string>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
  bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsService {
public:
  virtual ~AnalyticsService() = default;

  // Checks (and tries to fix) the SDK's dependencies; fails when the check itself breaks.
  virtual AsyncOperation<DependencyStatus> CheckAndFixDependencies() = 0;
  virtual void SetCollectionEnabled(bool isEnabled) = 0;
  virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
  virtual void SetUserId(std::string_view userId) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace platform
