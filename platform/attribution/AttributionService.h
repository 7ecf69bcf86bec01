#pragma once
// The attribution SDK as the game sees it: events built from the service's event tokens, with
// an optional revenue and transaction id, and ad revenue reported by the ad clients. What the
// service does with them (queueing, sending, retrying) is its own business.

#include <optional>
#include <string>

namespace platform {

struct AttributionRevenue {
  double amount = 0.0;
  std::string currency;  // ISO 4217 code
  bool operator==(const AttributionRevenue&) const = default;
};

struct AttributionEvent {
  std::string token;
  std::optional<AttributionRevenue> revenue;
  std::string transactionId;  // empty when none
  bool operator==(const AttributionEvent&) const = default;
};

struct AdRevenue {
  std::string source;
  double amount = 0.0;
  std::string currency;
  bool operator==(const AdRevenue&) const = default;
};

class AttributionService {
public:
  virtual ~AttributionService() = default;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace platform
