/*
 * Turns the plug-in's text into a referrer and two date-times. The reply is split at its last two
 * commas, each time field is parsed to seconds, and the seconds become a date-time. An unusable
 * time ends as the epoch, while too few commas throw.
 */
#include "services/InstallReferrerReply.h"

#include <charconv>
#include <cmath>

namespace Orvessa {
namespace {

// Seconds from the epoch to 0001-01-01 and to just after 9999-12-31 23:59:59.9999999.
constexpr double kMinEpochSeconds =
    -static_cast<double>(engine::DateTime::UnixEpochTicks / engine::TimeSpan::TicksPerSecond);
constexpr double kEndEpochSeconds =
    static_cast<double>((engine::DateTime::MaxTicks + 1 - engine::DateTime::UnixEpochTicks) /
                        engine::TimeSpan::TicksPerSecond);

std::string_view TrimSpaces(std::string_view text) {
  constexpr std::string_view kSpaces = " \t\r\n";
  const auto first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

}  // namespace

engine::DateTime EpochSecondsToDateTime(double epochSeconds) {
  // NaN fails both range comparisons and would slip through to AddSeconds without the isfinite
  // test.
  if (!std::isfinite(epochSeconds) || epochSeconds < kMinEpochSeconds ||
      epochSeconds >= kEndEpochSeconds) {
    return engine::DateTime::UnixEpoch;
  }
  return engine::DateTime::UnixEpoch.AddSeconds(epochSeconds);
}

double ParseEpochSeconds(std::string_view field) {
  field = TrimSpaces(field);
  // from_chars takes no leading '+', which a decimal number may carry.
  if (field.starts_with('+')) field.remove_prefix(1);
  double seconds = 0.0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), seconds);
  // The whole field must be used up: "12x" stops at the x and gives 0, and an empty field gives 0
  // too.
  if (error != std::errc() || end != field.data() + field.size()) return 0.0;
  return seconds;
}

InstallReferrerData ParseInstallReferrerReply(std::string_view reply) {
  // Here `referrer` stays absent, whereas ",1,2" gives one that is present but empty.
  if (reply.empty()) return {};
  const auto installComma = reply.rfind(',');
  // With the last comma at index 0, installComma - 1 would wrap to npos and the search would find
  // the same comma again.
  const auto clickComma = installComma == std::string_view::npos || installComma == 0
                              ? std::string_view::npos
                              : reply.rfind(',', installComma - 1);
  if (clickComma == std::string_view::npos) {
    throw InstallReferrerError("install referrer reply has fewer than three fields");
  }
  // "a,b,100,200" has its commas at 1, 3 and 7: the referrer is "a,b", the click 100 and the
  // install 200.
  return {
      .referrer = std::string(reply.substr(0, clickComma)),
      .clickDateTime = EpochSecondsToDateTime(
          ParseEpochSeconds(reply.substr(clickComma + 1, installComma - clickComma - 1))),
      .installBeginDateTime =
          EpochSecondsToDateTime(ParseEpochSeconds(reply.substr(installComma + 1))),
  };
}

}  // namespace Orvessa
