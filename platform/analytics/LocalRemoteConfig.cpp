/*
 * Serves remote configuration from a JSON file through scripted answers. FetchAndActivate reads
 * the file at once and queues the values beside their answer; nothing becomes active until
 * GetValue next runs and finds that answer done and true. The active values are replaced as a
 * whole, not merged.
 */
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
  m_SettingsCalls.push_back(settings);
  LogInfo(kService, "settings: fetch time-out " +
                        std::to_string(settings.fetchTimeoutInMilliseconds) +
                        " ms, minimum fetch interval " +
                        std::to_string(settings.minimumFetchIntervalInMilliseconds) + " ms");
  return m_SettingsAnswer.Start();
}

AsyncOperation<bool> LocalRemoteConfig::FetchAndActivate() {
  // The file is read when the fetch is made, so a held fetch released later activates the values
  // of that earlier moment, not later edits.
  Fetch fetch{m_FetchAnswer.Start(), ReadValues()};
  m_PendingFetches.push_back(std::move(fetch));
  return m_PendingFetches.back().answer;
}

RemoteConfigValue LocalRemoteConfig::GetValue(std::string_view key) {
  ActivateAnsweredFetches();
  const auto found = m_Active.find(key);
  // An unknown key gives an empty text with the Static source, which tells it apart from a key
  // fetched with an empty text.
  if (found == m_Active.end()) return {};
  return {found->second, RemoteConfigSource::Remote};
}

// The answers come on the script's schedule (a held fetch is released later), so activation
// happens when the values are next looked at rather than when the answer was given.
void LocalRemoteConfig::ActivateAnsweredFetches() {
  for (const Fetch& fetch : m_PendingFetches) {
    if (!fetch.answer.IsDone() || fetch.answer.HasFailed() || !fetch.answer.Result()) continue;
    // A key missing from the newer file disappears. When several fetches are answered between two
    // looks, the last one with values wins; one whose file could not be read leaves the active
    // values alone.
    if (fetch.values) m_Active = *fetch.values;
  }
  // Failed and false answers are dropped as well; only fetches still waiting stay queued.
  std::erase_if(m_PendingFetches, [](const Fetch& fetch) { return fetch.answer.IsDone(); });
}

std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::ReadValues() const {
  std::ifstream file(m_ValuesFile);
  // With exceptions turned off, a missing or malformed file yields a discarded value, which the
  // check below turns into a warning and no values.
  const nlohmann::json values = nlohmann::json::parse(file, nullptr, false);
  if (!file.is_open() || values.is_discarded() || !values.is_object()) {
    LogWarning(kService, "no configuration object in " + m_ValuesFile.string());
    return std::nullopt;
  }
  Values read;
  for (const auto& [key, value] : values.items()) {
    // dump would keep the quotes around a text, so texts are taken directly: "abc" gives abc,
    // while 5 gives 5 and true gives true.
    read.emplace(key, value.is_string() ? value.get<std::string>() : value.dump());
  }
  return read;
}

}  // namespace platform
