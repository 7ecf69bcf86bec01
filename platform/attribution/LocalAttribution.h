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

  const std::vector<AttributionEvent>& Events() const { return m_Events; }
  const std::vector<AdRevenue>& AdRevenues() const { return m_AdRevenues; }

private:
  std::vector<AttributionEvent> m_Events;
  std::vector<AdRevenue> m_AdRevenues;
};

}  // namespace platform
