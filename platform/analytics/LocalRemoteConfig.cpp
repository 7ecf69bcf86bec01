#include "platform/analytics/LocalRemoteConfig.h"

#include "platform/system/PlatformLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace platform {
namespace {

constexpr std::string_view kService = "RemoteConfig";

}  // namespace

AsyncOperation<Done> LocalRemoteConfig::SetConfigSettings(const RemoteConfigSettings& settings) {
  m_settingsCalls.push_back(settings);
  LogInfo(kService, "settings: fetch time-out " + std::to_string(settings.fetchTimeoutInMilliseconds) +
                        " ms, minimum fetch interval " +
                        std::to_string(settings.minimumFetchIntervalInMilliseconds) + " ms");
  return m_settingsAnswer.Start();
}

AsyncOperation<bool> LocalRemoteConfig::FetchAndActivate() {
  Fetch fetch{m_fetchAnswer.Start(), ReadValues()};
  m_pendingFetches.push_back(std::move(fetch));
  return m_pendingFetches.back().answer;
}

RemoteConfigValue LocalRemoteConfig::GetValue(std::string_view key) {
  ActivateAnsweredFetches();
  const auto found = m_active.find(key);
  if (found == m_active.end()) return {};
  return {found->second, RemoteConfigSource::Remote};
}

// The answers come on the script's schedule (a held fetch is released later), so activation
// happens when the values are next looked at rather than when the answer was given.
void LocalRemoteConfig::ActivateAnsweredFetches() {
  for (const Fetch& fetch : m_pendingFetches) {
    if (!fetch.answer.IsDone() || fetch.answer.HasFailed() || !fetch.answer.Result()) continue;
    if (fetch.values) m_active = *fetch.values;
  }
  std::erase_if(m_pendingFetches, [](const Fetch& fetch) { return fetch.answer.IsDone(); });
}

std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::ReadValues() const {
  std::ifstream file(m_valuesFile);
  const nlohmann::json values = nlohmann::json::parse(file, nullptr, false);
  if (!file.is_open() || values.is_discarded() || !values.is_object()) {
    LogWarning(kService, "no configuration object in " + m_valuesFile.string());
    return std::nullopt;
  }
  Values read;
  for (const auto& [key, value] : values.items()) {
    read.emplace(key, value.is_string() ? value.get<std::string>() : value.dump());
  }
  return read;
}

}  // namespace platform
