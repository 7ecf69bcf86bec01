#pragma once
// The analytics SDK's remote configuration as the game sees it: the settings of a fetch (its
// time-out and how long a fetched configuration is kept before the next fetch goes to the
// server), one fetch that also activates what it fetched, and the active value of a key.

#include "platform/AsyncOperation.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

struct RemoteConfigSettings {
  std::uint64_t fetchTimeoutInMilliseconds = 0;
  std::uint64_t minimumFetchIntervalInMilliseconds = 0;
  bool operator==(const RemoteConfigSettings&) const = default;
};

// Where an active value came from: nowhere (an empty text), or the fetched configuration.
enum class RemoteConfigSource { Static, Remote };

struct RemoteConfigValue {
  std::string text;
  RemoteConfigSource source = RemoteConfigSource::Static;
  bool operator==(const RemoteConfigValue&) const = default;
};

// The answer of a call that only says it is done.
using Done = std::monostate;

class RemoteConfigService {
public:
  virtual ~RemoteConfigService() = default;

  virtual AsyncOperation<Done> SetConfigSettings(const RemoteConfigSettings& settings) = 0;
  // True when a newly fetched configuration was activated; false when the fetch failed quietly
  // or what was fetched is already active. Fails when the SDK reports a failure.
  virtual AsyncOperation<bool> FetchAndActivate() = 0;
  virtual RemoteConfigValue GetValue(std::string_view key) = 0;
};

}  // namespace platform
