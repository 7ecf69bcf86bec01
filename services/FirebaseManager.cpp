/*
 * Puts the analytics and remote config services behind one initialization flag. InitializeFirebase
 * sets the flag only after the dependency check succeeds; until then events, user data and fetches
 * are silently dropped and GetValue returns a default value. Both APIs reach the services through
 * their owner, and FetchRemoteConfig must therefore follow a successful initialization. Failures
 * reported by the dependency check or by a fetch are logged and end the task early.
 */
#include "services/FirebaseManager.h"

#include "platform/WaitForAnswer.h"

#include "engine/log/Log.h"
#include "engine/tasks/Awaitables.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Orvessa {
namespace {

constexpr std::string_view kDependencyError = "Could not resolve all Firebase dependencies: ";
constexpr std::string_view kFetchError = "RemoteConfig.FetchRemoteConfig failed: ";

// Blank as the SDK wrapper sees it: empty, or only ASCII white space and ideographic spaces.
bool IsBlank(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "\u3000";
  while (!text.empty()) {
    // The ideographic space takes several bytes (three in UTF-8), so it is matched and removed as
    // a whole before the single-byte test.
    if (text.starts_with(kIdeographicSpace)) {
      text.remove_prefix(kIdeographicSpace.size());
    } else if (std::string_view(" \t\n\v\f\r").find(text.front()) != std::string_view::npos) {
      text.remove_prefix(1);
    } else {
      return false;
    }
  }
  return true;
}

platform::AnalyticsValue ToSdkValue(const AnalyticsParameterValue& value) {
  return std::visit(
      [](const auto& v) -> platform::AnalyticsValue {
        using V = std::decay_t<decltype(v)>;
        // A float is widened to double; the other types pass through unchanged.
        if constexpr (std::is_same_v<V, float>) {
          return static_cast<double>(v);
        } else {
          return v;
        }
      },
      value);
}

}  // namespace

engine::Task<> FirebaseManager::InitializeFirebase() {
  co_await engine::ToMainThread();
  const auto check = m_Service.CheckAndFixDependencies();
  co_await platform::WaitForAnswer(check);
  // The failure test comes before Result() is read. Both early exits leave the flag false, so the
  // APIs stay inactive.
  if (check.HasFailed()) {
    engine::Log::Error(std::string(kDependencyError) + check.Error());
    co_return;
  }
  if (check.Result() != platform::DependencyStatus::Available) {
    engine::Log::Error(std::string(kDependencyError) +
                       std::string(platform::ToString(check.Result())));
    co_return;
  }
  // This call does not look at the initialization flag, so it can run first; collection is already
  // switched on when CanSend begins to let events through.
  Analytics.InitializeAnalytics();
  m_IsInitialized = true;
}

void FirebaseManager::AnalyticsApi::InitializeAnalytics() {
  if (m_IsAnalyticsInitialized) return;
  m_IsAnalyticsInitialized = true;
  m_Owner.m_Service.SetCollectionEnabled(true);
}

bool FirebaseManager::AnalyticsApi::CanSend(std::string_view name) const {
  // Comes before the name test, so a blank name is not logged while initialization is incomplete.
  if (!m_Owner.IsInitialized()) return false;
  if (IsBlank(name)) {
    engine::Log::Error("Analytics.SendEvent：イベント名ちゃんと入れてね");
    return false;
  }
  return true;
}

void FirebaseManager::AnalyticsApi::SendEvent(std::string_view name) {
  SendEvent(name, {}, std::nullopt);
}

void FirebaseManager::AnalyticsApi::SendEvent(
    std::string_view name, std::string_view parameterName,
    std::optional<AnalyticsParameterValue> parameterValue) {
  if (!CanSend(name)) return;
  // The order of these tests sorts the four cases. A value with a blank name is an error, no value
  // with an empty name is a plain event, and a name without a value is an error; only a value with
  // a usable name reaches the end. A name of one space without a value is not empty, so it is
  // reported as a missing value.
  if (parameterValue && IsBlank(parameterName)) {
    engine::Log::Error("Analytics.SendEvent：パラメータ名ちゃんと入れてね");
    return;
  }
  if (!parameterValue && parameterName.empty()) {
    m_Owner.m_Service.LogEvent(name, {});
    engine::Log::Debug(std::string(name) + "送信");
    return;
  }
  if (!parameterValue) {
    engine::Log::Error(
        "Analytics.SendEvent：パラメータの値は int/long/float/double/string のどれかにしようね");
    return;
  }
  const std::array parameter{
      platform::AnalyticsParameter{std::string(parameterName), ToSdkValue(*parameterValue)}};
  m_Owner.m_Service.LogEvent(name, parameter);
}

void FirebaseManager::AnalyticsApi::SendEvent(
    std::string_view name, std::span<const platform::AnalyticsParameter> parameters) {
  // Only the event name is tested here; the parameters are passed on as given.
  if (!CanSend(name)) return;
  m_Owner.m_Service.LogEvent(name, parameters);
}

void FirebaseManager::AnalyticsApi::SetUserId(std::string_view userId) {
  // An ID given too early is not kept for later, so it has to be set again after initialization.
  if (!m_Owner.IsInitialized()) return;
  m_Owner.m_Service.SetUserId(userId);
}

void FirebaseManager::AnalyticsApi::SetUserProperty(std::string_view name,
                                                    std::string_view property) {
  if (!m_Owner.IsInitialized()) return;
  m_Owner.m_Service.SetUserProperty(name, property);
}

engine::Task<> FirebaseManager::RemoteConfigApi::FetchRemoteConfig() {
  // This exit and the failure exits below leave OnFetchComplete in place, so it runs after the
  // next fetch that succeeds.
  if (!m_Owner.IsInitialized()) co_return;
  co_await engine::ToMainThread();
  platform::RemoteConfigService& sdk = m_Owner.m_RemoteConfig;
  // The settings are awaited before the fetch starts, so that its timeout and minimum interval are
  // in force.
  const auto settings =
      sdk.SetConfigSettings({kFetchTimeoutInMilliseconds, kMinimumFetchIntervalInMilliseconds});
  co_await platform::WaitForAnswer(settings);
  if (settings.HasFailed()) {
    engine::Log::Error(std::string(kFetchError) + settings.Error());
    co_return;
  }
  const auto fetch = sdk.FetchAndActivate();
  co_await platform::WaitForAnswer(fetch);
  if (fetch.HasFailed()) {
    engine::Log::Error(std::string(kFetchError) + fetch.Error());
    co_return;
  }
  engine::Log::Debug(
      fetch.Result()
          ? "RemoteConfig.FetchRemoteConfig：フェッチ成功"
          : "RemoteConfig.FetchRemoteConfig：フェッチ失敗 or 前回のキャッシュが残っている");
  // Set even when Result() is false, since that is not a failed request, and set before the action
  // runs so that the action already sees it.
  m_IsFetched = true;
  // Cleared before it runs, so an action it sets itself waits for the next fetch.
  if (const auto complete = std::exchange(OnFetchComplete, nullptr)) complete();
}

platform::RemoteConfigValue FirebaseManager::RemoteConfigApi::GetValue(std::string_view key) const {
  // Depends on initialization alone, not on a finished fetch.
  if (!m_Owner.IsInitialized()) return {};
  return m_Owner.m_RemoteConfig.GetValue(key);
}

}  // namespace Orvessa
