#pragma once
// Stand-in for the attribution SDK: records every event and every ad revenue it is given and
// writes each to the log.

#include "platform/attribution/AttributionService.h"

#include <vector>

namespace platform {

class LocalAttribution final : public AttributionService {
 public:
  void TrackEvent(const AttributionEvent& event) override;
  void TrackAdRevenue(const AdRevenue& revenue) override;

  const std::vector<AttributionEvent>& Events() const { return m_events; }
  const std::vector<AdRevenue>& AdRevenues() const { return m_adRevenues; }

 private:
  std::vector<AttributionEvent> m_events;
  std::vector<AdRevenue> m_adRevenues;
};

}  // namespace platform
