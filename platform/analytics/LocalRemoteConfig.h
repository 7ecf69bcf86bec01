#pragma once
// Stand-in for the analytics SDK's remote configuration. The "server side" is a local JSON file
// of one object, key to value (a text is served as it stands, any other value as its JSON
// text); each fetch reads it anew. A fetch answers as scripted (true unless told otherwise);
// only a fetch that answers true activates what it read, so a false, failed or held fetch
// leaves the active values as they were. Tests script the settings call and the fetch.

#include "platform/ScriptedAnswer.h"
#include "platform/analytics/RemoteConfigService.h"

#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class LocalRemoteConfig final : public RemoteConfigService {
public:
  using Values = std::map<std::string, std::string, std::less<>>;

  explicit LocalRemoteConfig(std::filesystem::path valuesFile)
      : m_ValuesFile(std::move(valuesFile)) {}

  AsyncOperation<Done> SetConfigSettings(const RemoteConfigSettings& settings) override;
  AsyncOperation<bool> FetchAndActivate() override;
  RemoteConfigValue GetValue(std::string_view key) override;

  ScriptedAnswer<Done>& SettingsAnswer() { return m_SettingsAnswer; }
  ScriptedAnswer<bool>& FetchAnswer() { return m_FetchAnswer; }

  // The settings of every call, in order.
  const std::vector<RemoteConfigSettings>& SettingsCalls() const { return m_SettingsCalls; }
  int FetchCount() const { return m_FetchAnswer.CallCount(); }

private:
  struct Fetch {
    AsyncOperation<bool> answer;
    std::optional<Values> values;  // none when the file could not be read
  };

  std::optional<Values> ReadValues() const;
  // Activates, in call order, what each fetch answered true for since the last look.
  void ActivateAnsweredFetches();

  std::filesystem::path m_ValuesFile;
  ScriptedAnswer<Done> m_SettingsAnswer{Done{}};
  ScriptedAnswer<bool> m_FetchAnswer{true};
  std::vector<RemoteConfigSettings> m_SettingsCalls;
  std::vector<Fetch> m_PendingFetches;
  Values m_Active;
};

}  // namespace platform
