/*
 * Turns event names into attribution events and compares what a local, recording service received.
 * The manager looks a name up in a fixed table and sends the token found there, without revenue. A
 * purchase uses the same token as the name adjust_purchase and adds the amount, currency and
 * transaction id. Each sending test builds its own service, so its list of events starts empty.
 */
#include "services/AdjustManager.h"

#include "platform/attribution/LocalAttribution.h"

#include <gtest/gtest.h>

namespace Orvessa {
namespace {

using platform::AttributionEvent;
using platform::AttributionRevenue;

TEST(AdjustManagerTest, TheEventTableHoldsExactlyTheThreeTokens) {
  const std::map<std::string, std::string, std::less<>> expected = {
      {"app_open", "k3pzwa"}, {"first_open", "v9mrqe"}, {"adjust_purchase", "xu4dlo"}};
  EXPECT_EQ(AdjustManager::EventTokens(), expected);
}

TEST(AdjustManagerTest, SendsEachKnownNameWithItsTokenAndIgnoresTheRest) {
  platform::LocalAttribution service;
  AdjustManager adjust(service);
  // The lookup is exact: another case, a trailing space or an empty name finds no token and sends
  // nothing.
  for (const char* ignored : {"", "skip_tutorial", "APP_OPEN", "app_open "})
    adjust.SendEvent(ignored);
  EXPECT_TRUE(service.Events().empty());

  adjust.SendEvent("app_open");
  adjust.SendEvent("first_open");
  adjust.SendEvent("adjust_purchase");
  EXPECT_EQ(service.Events(),
            (std::vector<AttributionEvent>{
                {"k3pzwa", std::nullopt, ""},
                {"v9mrqe", std::nullopt, ""},
                {"xu4dlo", std::nullopt, ""},  // a named purchase carries no revenue
            }));
}

TEST(AdjustManagerTest, APurchaseCarriesRevenueCurrencyAndTransaction) {
  platform::LocalAttribution service;
  AdjustManager adjust(service);
  adjust.Purchase(480.0, "GPA.3345-1290-7781-22011", "JPY");
  EXPECT_EQ(service.Events(),
            (std::vector<AttributionEvent>{
                {"xu4dlo", AttributionRevenue{480.0, "JPY"}, "GPA.3345-1290-7781-22011"}}));
}

}  // namespace
}  // namespace Orvessa
