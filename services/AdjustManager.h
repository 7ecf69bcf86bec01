#pragma once
// The game's only road to the attribution service for events: maps the game's event names to
// the service's event tokens and sends named events and purchase revenue. The service itself is
// started by its own component when the app starts; ad revenue goes to it from the ad clients.

#include "platform/attribution/AttributionService.h"

#include <map>
#include <string>
#include <string_view>

namespace Orvessa {

class AdjustManager {
public:
  explicit AdjustManager(platform::AttributionService& service) : m_Service(service) {}

  // The three event names the game sends and the tokens the service issued for them.
  static const std::map<std::string, std::string, std::less<>>& EventTokens();

  // A name that is empty or not in the table is ignored without a log line.
  void SendEvent(std::string_view eventName);
  // A store purchase the server has confirmed: the local price, the store's transaction id
  // and the price's ISO 4217 currency code.
  void Purchase(double price, std::string_view transactionId, std::string_view currency);

private:
  platform::AttributionService& m_Service;
};

}  // namespace Orvessa
