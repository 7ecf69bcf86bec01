#pragma once
// The status of one ad client, as the invokers poll it, and the ad networks a configuration
// row can name (an index into an invoker's client list).

#include <cstdint>
#include <string_view>

namespace Orvessa {

enum class AdStatus : std::int32_t {
  None = 0,
  Loading = 1,
  Loaded = 2,
  FailedLoaded = 3,
  Show = 4,
  Closed = 5
};

enum class AdType : std::int32_t { AdMob = 0 };

std::string_view ToString(AdStatus status);

}  // namespace Orvessa
