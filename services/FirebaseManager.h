#pragma once
// The game's wrapper of the analytics SDK. Start-up awaits InitializeFirebase(); from then on
// the other subsystems send their events through Analytics.SendEvent. Nothing here ever blocks
// or fails a caller: until the SDK has reported itself available every operation does nothing.
// All of it runs on the main thread.

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/RemoteConfigService.h"

#include "engine/tasks/Task.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Orvessa {

// The value types one event parameter may have.
using AnalyticsParameterValue =
    std::variant<std::int32_t, std::int64_t, float, double, std::string>;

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
    explicit AnalyticsApi(FirebaseManager& owner) : m_Owner(owner) {}
    bool CanSend(std::string_view name) const;

    FirebaseManager& m_Owner;
    bool m_IsAnalyticsInitialized = false;
  };

  // The SDK's remote configuration (the design's nested RemoteConfig class). Nothing in the game
  // reads it yet.
  class RemoteConfigApi {
  public:
    static constexpr std::uint64_t kFetchTimeoutInMilliseconds = 5000;
    static constexpr std::uint64_t kMinimumFetchIntervalInMilliseconds = 43'200'000;  // 12 hours

    // Sets the fetch settings, then fetches and activates, and logs whether something new came;
    // then the configuration counts as fetched and OnFetchComplete runs once. A failure of the
    // SDK is logged and leaves both as they were. Does nothing until the SDK has started.
    engine::Task<> FetchRemoteConfig();
    // The active value of `key`; an empty static value until the SDK has started.
    platform::RemoteConfigValue GetValue(std::string_view key) const;
    bool IsFetched() const { return m_IsFetched; }

    // Run by the next fetch that completes, and cleared before it runs.
    std::function<void()> OnFetchComplete;

  private:
    friend class FirebaseManager;
    explicit RemoteConfigApi(FirebaseManager& owner) : m_Owner(owner) {}

    FirebaseManager& m_Owner;
    bool m_IsFetched = false;
  };

  FirebaseManager(platform::AnalyticsService& service, platform::RemoteConfigService& remoteConfig)
      : Analytics(*this), RemoteConfig(*this), m_Service(service), m_RemoteConfig(remoteConfig) {}
  FirebaseManager(const FirebaseManager&) = delete;
  FirebaseManager& operator=(const FirebaseManager&) = delete;

  // Checks the SDK's dependencies and starts analytics when they are available. A failed or
  // unavailable check is logged and leaves the service off; it never fails the caller, so
  // start-up goes on.
  engine::Task<> InitializeFirebase();
  // False until the SDK's start succeeded; never goes back to false.
  bool IsInitialized() const { return m_IsInitialized; }

  AnalyticsApi Analytics;
  RemoteConfigApi RemoteConfig;

private:
  platform::AnalyticsService& m_Service;
  platform::RemoteConfigService& m_RemoteConfig;
  bool m_IsInitialized = false;
};

}  // namespace Orvessa
