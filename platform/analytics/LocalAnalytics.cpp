/*
 * Keeps what the game reports in memory for tests to read back, and logs each call as one line.
 * Only events depend on the collection switch, which starts off: until SetCollectionEnabled(true)
 * they are logged as dropped and not recorded. The user id and user properties are kept either
 * way.
 */
#include "platform/analytics/LocalAnalytics.h"

#include "platform/system/MaskedIdentifier.h"
#include "platform/system/PlatformLog.h"

#include <sstream>

namespace platform {
namespace {

constexpr std::string_view kService = "Analytics";

// Builds the log text, such as "event stage_clear stage=3 time=12.5". The visit needs every type
// in AnalyticsValue to be streamable. Doubles print with the stream's default six significant
// digits, so 1234567.5 reads 1.23457e+06 here while the recorded event keeps the full value.
std::string Describe(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  std::ostringstream text;
  text << "event " << name;
  for (const auto& parameter : parameters) {
    text << ' ' << parameter.name << '=';
    std::visit([&text](const auto& value) { text << value; }, parameter.value);
  }
  return text.str();
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::Disabled:
      return "Disabled";
    case DependencyStatus::Invalid:
      return "Invalid";
    case DependencyStatus::Missing:
      return "Missing";
    case DependencyStatus::PermissionDenied:
      return "PermissionDenied";
    case DependencyStatus::Updating:
      return "Updating";
    case DependencyStatus::UpdateRequired:
      return "UpdateRequired";
    case DependencyStatus::Other:
      return "Other";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers can
  // warn when a new status is left out.
  return "Other";
}

AsyncOperation<DependencyStatus> LocalAnalytics::CheckAndFixDependencies() {
  return m_DependencyCheck.Start();
}

void LocalAnalytics::SetCollectionEnabled(bool isEnabled) {
  m_IsCollectionEnabled = isEnabled;
  LogInfo(kService, isEnabled ? "collection on" : "collection off");
}

void LocalAnalytics::LogEvent(std::string_view name,
                              std::span<const AnalyticsParameter> parameters) {
  if (!m_IsCollectionEnabled) {
    LogInfo(kService, "collection off, dropped " + Describe(name, parameters));
    return;
  }
  // Copies the name and parameters, because the view and the span only borrow the caller's memory.
  m_Events.push_back({std::string(name), {parameters.begin(), parameters.end()}});
  LogInfo(kService, Describe(name, parameters));
}

void LocalAnalytics::SetUserId(std::string_view userId) {
  // The full id is stored for tests; only the log line is masked.
  m_UserId = std::string(userId);
  LogInfo(kService, "user id " + MaskIdentifier(userId));
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  // A property set again replaces its earlier value.
  m_UserProperties.insert_or_assign(std::string(name), std::string(value));
  LogInfo(kService, "user property " + std::string(name) + '=' + std::string(value));
}

}  // namespace platform
