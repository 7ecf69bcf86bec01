#pragma once
// The install-referrer plug-in's reply text: "referrer,clickSeconds,installBeginSeconds", the
// times in seconds since 1970-01-01 00:00:00 UTC, or an empty text when the store has no
// referrer. The referrer itself may contain ",", so the reply is read from the right: the last
// two fields are the times and everything before them is the referrer.

#include "engine/time/DateTime.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orvessa {

// Where an install came from; `referrer` is absent (and both times MinValue) when the store
// had no referrer.
struct InstallReferrerData {
  std::optional<std::string> referrer;
  engine::DateTime clickDateTime;
  engine::DateTime installBeginDateTime;
  friend bool operator==(const InstallReferrerData&, const InstallReferrerData&) = default;
};

// A read of the install referrer that did not give a usable reply.
class InstallReferrerError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// 1970-01-01 00:00:00 UTC plus the seconds; seconds that are not finite or fall outside the
// years 1 to 9999 count as 0.
engine::DateTime EpochSecondsToDateTime(double epochSeconds);

// Decimal seconds, read without the locale; a field that does not parse counts as 0.
double ParseEpochSeconds(std::string_view field);

// Throws InstallReferrerError for a non-empty reply of fewer than three fields.
InstallReferrerData ParseInstallReferrerReply(std::string_view reply);

}  // namespace Orvessa
