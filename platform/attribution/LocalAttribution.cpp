/*
 * Records each event and ad revenue unchanged, in call order, and logs a one-line summary of it.
 */
#include "platform/attribution/LocalAttribution.h"

#include "platform/system/PlatformLog.h"

#include <sstream>

namespace platform {
namespace {
constexpr std::string_view kService = "Attribution";
}

void LocalAttribution::TrackEvent(const AttributionEvent& event) {
  m_Events.push_back(event);
  std::ostringstream text;
  text << "event " << event.token;
  // Optional parts appear only when present: a full line reads "event abc revenue 1.5 JPY
  // transaction t1", a bare one "event abc". Amounts are shortened to six significant digits in
  // the log only.
  if (event.revenue) text << " revenue " << event.revenue->amount << ' ' << event.revenue->currency;
  if (!event.transactionId.empty()) text << " transaction " << event.transactionId;
  LogInfo(kService, text.str());
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& revenue) {
  m_AdRevenues.push_back(revenue);
  std::ostringstream text;
  text << "ad revenue " << revenue.source << ' ' << revenue.amount << ' ' << revenue.currency;
  LogInfo(kService, text.str());
}

}  // namespace platform
