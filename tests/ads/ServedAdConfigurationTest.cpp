// The ad configuration the local game server serves with the home data names only ad clients
// that the shipped ad assets have: every row's type is a client of its spot's invoker.

#include "tests/ads/AdsFixture.h"

#include "services/ads/AdInterstitial.h"
#include "services/ads/AdVideo.h"
#include "testserver/AccountEndpoints.h"
#include "testserver/HomeEndpoints.h"
#include "testserver/ServerState.h"

namespace adstest {
namespace {

TEST_F(AdsTest, EveryRowOfTheServedConfigurationResolvesToAClient) {
  StartAds();
  testserver::ServerState server(":memory:");
  const testserver::Account account = testserver::RegisterAccount(
      server.accounts, {"USER100001", "Japanese", "1.0.0", "Pixel 8", false});
  const testserver::ReceivedRequest request{
      "LoadHome", {}, {}, {}, {{"generate_id", account.generateId}}};
  const Orvessa::HomeMpo home = testserver::LoadHome(server, testserver::Call(request));
  ASSERT_TRUE(home.adMpo && home.adMpo->AdList);
  ASSERT_FALSE(home.adMpo->AdList->empty());

  for (const auto& row : *home.adMpo->AdList) {
    ASSERT_TRUE(row);
    SCOPED_TRACE("spot " + std::to_string(row->spot) + " type " + std::to_string(row->type));
    const Orvessa::AdInvoker* invoker = nullptr;
    if (row->spot == Orvessa::AdVideo::adSpot) invoker = ads->adVideo();
    if (row->spot == Orvessa::AdInterstitial::adSpot) invoker = ads->adInterstitial();
    ASSERT_TRUE(invoker) << "no invoker shows this spot";
    const auto& clients = invoker->adClients();
    ASSERT_GE(row->type, 0);
    ASSERT_LT(static_cast<std::size_t>(row->type), clients.size());
    EXPECT_TRUE(clients[static_cast<std::size_t>(row->type)]);
  }
}

}  // namespace
}  // namespace adstest
