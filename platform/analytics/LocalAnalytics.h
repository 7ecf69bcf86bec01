#pragma once
// Stand-in for the analytics SDK: records every event, the user id and the user properties it
// is given, and writes each to the log (the user id masked). Events sent while collection is
// off are dropped, as the SDK would. Tests script the dependency check.

#include "platform/ScriptedAnswer.h"
#include "platform/analytics/AnalyticsService.h"

#include <map>
#include <optional>
#include <vector>

namespace platform {

struct RecordedAnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  bool operator==(const RecordedAnalyticsEvent&) const = default;
};

class LocalAnalytics final : public AnalyticsService {
 public:
  AsyncOperation<DependencyStatus> CheckAndFixDependencies() override;
  void SetCollectionEnabled(bool isEnabled) override;
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
  void SetUserId(std::string_view userId) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  // Script: the answer of the dependency check (Available unless told otherwise).
  ScriptedAnswer<DependencyStatus>& DependencyCheck() { return m_dependencyCheck; }

  bool IsCollectionEnabled() const { return m_isCollectionEnabled; }
  const std::vector<RecordedAnalyticsEvent>& Events() const { return m_events; }
  const std::optional<std::string>& UserId() const { return m_userId; }
  const std::map<std::string, std::string, std::less<>>& UserProperties() const { return m_userProperties; }

 private:
  ScriptedAnswer<DependencyStatus> m_dependencyCheck{DependencyStatus::Available};
  bool m_isCollectionEnabled = false;
  std::vector<RecordedAnalyticsEvent> m_events;
  std::optional<std::string> m_userId;
  std::map<std::string, std::string, std::less<>> m_userProperties;
};

}  // namespace platform
