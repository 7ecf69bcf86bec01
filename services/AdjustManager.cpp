/*
 * Translates the game's event names into service tokens and hands the events to the attribution
 * service. It holds only a reference, so the service must outlive this object.
 */
#include "services/AdjustManager.h"

namespace Orvessa {

const std::map<std::string, std::string, std::less<>>& AdjustManager::EventTokens() {
  // Built on the first call; std::less<> lets a string_view be looked up without making a string.
  static const std::map<std::string, std::string, std::less<>> kTokens = {
      {"app_open", "k3pzwa"},
      {"first_open", "v9mrqe"},
      {"adjust_purchase", "xu4dlo"},
  };
  return kTokens;
}

void AdjustManager::SendEvent(std::string_view eventName) {
  const auto token = EventTokens().find(eventName);
  if (eventName.empty() || token == EventTokens().end()) return;
  m_Service.TrackEvent({.token = token->second, .revenue = {}, .transactionId = {}});
}

void AdjustManager::Purchase(double price, std::string_view transactionId,
                             std::string_view currency) {
  // The lookup result is dereferenced untested, so the table must keep its "adjust_purchase"
  // entry.
  m_Service.TrackEvent({.token = EventTokens().find("adjust_purchase")->second,
                        .revenue = platform::AttributionRevenue{price, std::string(currency)},
                        .transactionId = std::string(transactionId)});
}

}  // namespace Orvessa
