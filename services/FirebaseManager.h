#pragma once
// The game's wrapper of the analytics SDK. Start-up awaits InitializeFirebase(); from then on
// the other subsystems send their events through Analytics.SendEvent. Nothing here ever blocks
// or fails a caller: until the SDK has reported itself available every operation does nothing.

#include "platform/analytics/AnalyticsService.h"

#include "engine/tasks/Task.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Orvessa {

// The value types one event parameter may have.
using AnalyticsParameterValue = std::variant<std::int32_t, std::int64_t, float, double, std::string>;

class FirebaseManager {
 public:
  // The event side of the SDK (the design's nested Analytics class).
  class AnalyticsApi {
   public:
    // Turns the SDK's collection on, once.
    void InitializeAnalytics();
    void SendEvent(std::string_view name);
    // A parameter name needs a value and a value needs a name; a misuse is one error line.
    void SendEvent(std::string_view name, std::string_view parameterName,
                   std::optional<AnalyticsParameterValue> parameterValue);
    void SendEvent(std::string_view name, std::span<const platform::AnalyticsParameter> parameters);
    // The title flow passes the player's account identifier; the SDK keeps it, no log shows it.
    void SetUserId(std::string_view userId);
    void SetUserProperty(std::string_view name, std::string_view property);

   private:
    friend class FirebaseManager;
    explicit AnalyticsApi(FirebaseManager& owner) : m_owner(owner) {}
    bool CanSend(std::string_view name) const;

    FirebaseManager& m_owner;
    bool m_isAnalyticsInitialized = false;
  };

  explicit FirebaseManager(platform::AnalyticsService& service) : Analytics(*this), m_service(service) {}
  FirebaseManager(const FirebaseManager&) = delete;
  FirebaseManager& operator=(const FirebaseManager&) = delete;

  // Checks the SDK's dependencies and starts analytics when they are available. A failed or
  // unavailable check is logged and leaves the service off; it never fails the caller, so
  // start-up goes on.
  engine::Task<> InitializeFirebase();
  // False until the SDK's start succeeded; never goes back to false.
  bool IsInitialized() const { return m_isInitialized; }

  AnalyticsApi Analytics;

 private:
  platform::AnalyticsService& m_service;
  bool m_isInitialized = false;
};

}  // namespace Orvessa
