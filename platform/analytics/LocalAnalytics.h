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
  ScriptedAnswer<DependencyStatus>& DependencyCheck() { return m_DependencyCheck; }

  bool IsCollectionEnabled() const { return m_IsCollectionEnabled; }
  const std::vector<RecordedAnalyticsEvent>& Events() const { return m_Events; }
  const std::optional<std::string>& UserId() const { return m_UserId; }
  const std::map<std::string, std::string, std::less<>>& UserProperties() const {
    return m_UserProperties;
  }

private:
  ScriptedAnswer<DependencyStatus> m_DependencyCheck{DependencyStatus::Available};
  bool m_IsCollectionEnabled = false;
  std::vector<RecordedAnalyticsEvent> m_Events;
  std::optional<std::string> m_UserId;
  std::map<std::string, std::string, std::less<>> m_UserProperties;
};

}  // namespace platform
