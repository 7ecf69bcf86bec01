/*
 * Plays purchases from the local store through PurchaseManager to the loopback game server, then
 * checks the callbacks, the coins granted, the requests sent and what the store still holds. A
 * table of cases shares one body: start a run, set the store up, play the case, settle, compare
 * the totals. The remaining tests use the same fixture for product pairing, logging, faults,
 * repeated set-up and restores. The counters belong to the fixture and not to the run, so they add
 * up over the restarts inside one test. A product can be looked up only after the store has been
 * set up.
 */
#include "tests/shop/ShopFixture.h"

#include "platform/store/StoreReceipt.h"
#include "records/shop/ProductId.h"

#include <cctype>

namespace shoptest {
namespace {

using platform::PurchaseFailureReason;

const std::string kPack =
    std::string(ProductIdExtensions::ToId(ProductId::Ticket_3));  // 1200 + 200 bonus
constexpr std::int32_t kPackCoins = 1400;

class PurchaseRoadTest : public ShopTest {
public:
  // The store set up through the manager, with the shop's three callbacks counting.
  void SetUpStore() {
    auto init = run->manager->Init([this](const Shop::ProductList&) { ++readyCalls; },
                                   [this](const platform::StoreProductRef& product) {
                                     ++successCalls;
                                     succeeded.push_back(product->storeSpecificId);
                                   },
                                   [this] { ++failureCalls; });
    // The task is let go because it needs frames to move on; its outcome is read through
    // IsInitialized. A failed ASSERT below leaves only this helper, so the calling test still goes
    // on, marked as failed.
    engine::Forget(std::move(init));
    ASSERT_TRUE(RunUntil([this] { return run->manager->IsInitialized(); }));
  }
  // StartRun ends the run in progress before it opens the next one on the same store file, so a
  // second call within a test acts as a restart.
  void StartAndSetUp() {
    StartRun();
    SetUpStore();
  }
  // Searches the manager's paired entries, skipping those without a product. An unknown id marks
  // the test as failed and gives null, which Delivered would dereference, so its pack has to be in
  // the list.
  platform::StoreProductRef Product(const std::string& id) {
    for (const auto& entry : run->manager->Products()) {
      if (entry.product && entry.product->storeSpecificId == id) return entry.product;
    }
    ADD_FAILURE() << "no store product " << id;
    return nullptr;
  }
  void Buy(const std::string& id = kPack) { run->manager->InitiatePurchase(Product(id)); }
  // Runs until the road has settled: the expected callbacks and server calls, then a few frames
  // more for anything that should not happen.
  void Settle(int callbacks, std::size_t applies) {
    // Both counts are lower limits: an extra callback or request ends the wait too and is then
    // caught by the caller's exact comparison. A timeout is not reported here but shows up in the
    // same checks.
    RunUntil([&] { return successCalls + failureCalls >= callbacks && Applies() >= applies; });
    // This condition never holds, so the frames are used up to the limit of 10 and a late callback
    // has time to arrive.
    RunUntil([] { return false; }, 10);
  }
  // The receipt of the last purchase the store signed, as a delivered purchase.
  platform::StoreProductRef Delivered(std::string receipt) {
    // The copy is needed because the manager's products are const. Only the transaction id and the
    // receipt change, and the id is the same whatever receipt is passed in, signed by the store or
    // made up by a case.
    platform::StoreProduct product = *Product(kPack);
    product.transactionId = "LOCAL.replayed";
    product.receipt = std::move(receipt);
    return std::make_shared<const platform::StoreProduct>(product);
  }

  // Never reset within a test: a success before a restart and one after it count as 2.
  int readyCalls = 0;
  int successCalls = 0;
  int failureCalls = 0;
  std::vector<std::string> succeeded;
};

struct RoadCase {
  const char* name;
  // Runs after the set-up and before the last Settle. A case that depends on a state in between
  // has to settle for itself.
  std::function<void(PurchaseRoadTest&)> play;
  int successes;            // success callbacks over every run
  int failures;             // failure callbacks over every run
  std::int32_t coins;       // bingo coins the server granted in the end
  // Counts requests and not grants: the case delivered again after a restart sends 2 for a single
  // grant of 1400.
  std::size_t applies;      // receipts the server was sent
  std::size_t unconfirmed;  // purchases the store still holds
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const RoadCase& c, std::ostream* out) { *out << c.name; }

// The sheet's answer has to be in place before the purchase starts.
void Failing(PurchaseRoadTest& t, PurchaseFailureReason reason) {
  t.run->store.Sheet().AnswerWith({reason});
  t.Buy();
}

const RoadCase kCases[] = {
    {"bought and processed", [](PurchaseRoadTest& t) { t.Buy(); }, 1, 0, kPackCoins, 1, 0},
    {"not processed: pending, delivered again after a restart, processed once",
     [](PurchaseRoadTest& t) {
       // Switched off before the purchase, so that its first request is answered without being
       // processed.
       t.loopback.server.WithState([](testserver::ServerState& s) { s.shop.SetProcessing(false); });
       t.Buy();
       // Zero callbacks are reached at once, so this waits for the request alone; the extra frames
       // then show that no callback follows it.
       t.Settle(0, 1);
       EXPECT_EQ(t.successCalls + t.failureCalls, 0);
       EXPECT_EQ(t.run->store.Unconfirmed().size(), 1u) << "never confirmed on a failure";
       // Switched on before the restart, because the new run's set-up delivers the pending
       // purchase again without another Buy.
       t.loopback.server.WithState([](testserver::ServerState& s) { s.shop.SetProcessing(true); });
       t.StartAndSetUp();  // the game quits and starts again
       // These are totals over both runs. The server outlives the first run and still counts its
       // request, so the delivery after the restart is the second.
       t.Settle(1, 2);
       t.StartAndSetUp();  // and once more: nothing is left to deliver
     },
     1, 0, kPackCoins, 2, 0},
    {"cancelled", [](PurchaseRoadTest& t) { Failing(t, PurchaseFailureReason::UserCancelled); }, 0,
     1, 0, 0, 0},
    {"purchasing unavailable",
     [](PurchaseRoadTest& t) { Failing(t, PurchaseFailureReason::PurchasingUnavailable); }, 0, 1, 0,
     0, 0},
    {"product unavailable",
     [](PurchaseRoadTest& t) { Failing(t, PurchaseFailureReason::ProductUnavailable); }, 0, 1, 0, 0,
     0},
    {"signature invalid",
     [](PurchaseRoadTest& t) { Failing(t, PurchaseFailureReason::SignatureInvalid); }, 0, 1, 0, 0,
     0},
    {"payment declined",
     [](PurchaseRoadTest& t) { Failing(t, PurchaseFailureReason::PaymentDeclined); }, 0, 1, 0, 0,
     0},
    {"unknown store error", [](PurchaseRoadTest& t) { Failing(t, PurchaseFailureReason::Unknown); },
     0, 1, 0, 0, 0},
    // The store says it still holds a purchase but hands no receipt: the resend is refused.
    {"duplicate transaction without a receipt",
     [](PurchaseRoadTest& t) { Failing(t, PurchaseFailureReason::DuplicateTransaction); }, 0, 1, 0,
     1, 0},
    {"a second purchase while one is pending resends the pending one",
     [](PurchaseRoadTest& t) {
       t.loopback.server.WithState([](testserver::ServerState& s) { s.shop.SetProcessing(false); });
       t.Buy();
       t.Settle(0, 1);
       t.loopback.server.WithState([](testserver::ServerState& s) { s.shop.SetProcessing(true); });
       // Ends with one success and 1400 coins, not 2800: the second request carries the purchase
       // that was already pending.
       t.Buy();
     },
     1, 0, kPackCoins, 2, 0},
    {"a replayed receipt is granted once",
     [](PurchaseRoadTest& t) {
       t.Buy();
       // The first purchase has to be through before the replay, since at(0) below throws while no
       // receipt has been signed.
       t.Settle(1, 1);
       engine::Forget(
           t.run->manager->OnPurchaseSuccess(t.Delivered(t.run->store.SignedReceipts().at(0))));
     },
     2, 0, kPackCoins, 2, 0},
    {"a forged signature is refused",
     [](PurchaseRoadTest& t) {
       // Product and account are right and only the key differs, so the refusal can come from
       // nothing but the signature. One request is still expected: the receipt is sent, and no
       // coins are granted for it.
       const std::string real = platform::StoreReceipt::Sign(
           {"LOCAL.forged", kPack, platform::ObfuscatedAccountId(t.account.generateId), 1},
           "another key");
       t.run->manager->ProcessPurchase(t.Delivered(real));
     },
     0, 1, 0, 1, 0},
    {"a receipt of another account is refused",
     [](PurchaseRoadTest& t) {
       // The reverse of the forged case: the key is the one the store signs with, and the account
       // is the part that differs.
       const std::string receipt = platform::StoreReceipt::Sign(
           {"LOCAL.other", kPack, platform::ObfuscatedAccountId("someone else"), 1},
           testsupport::kTestReceiptKey);
       t.run->manager->ProcessPurchase(t.Delivered(receipt));
     },
     0, 1, 0, 1, 0},
};

// Kept apart from PurchaseRoadTest so that the TEST_F tests on that class run once, without a
// parameter.
class PurchaseRoadCases : public PurchaseRoadTest,
                          public ::testing::WithParamInterface<RoadCase> {};

TEST_P(PurchaseRoadCases, EndsAsTheServerDecides) {
  const RoadCase& c = GetParam();
  StartAndSetUp();
  // Read before the case is played, so that the check below measures the gain and does not depend
  // on what a new account starts with.
  const std::int32_t before = ServerAccount()->ticket;
  c.play(*this);
  Settle(c.successes + c.failures, c.applies);
  EXPECT_EQ(successCalls, c.successes);
  EXPECT_EQ(failureCalls, c.failures);
  EXPECT_EQ(ServerAccount()->ticket - before, c.coins);
  EXPECT_EQ(Applies(), c.applies);
  EXPECT_EQ(run->store.Unconfirmed().size(), c.unconfirmed);
}

INSTANTIATE_TEST_SUITE_P(Table, PurchaseRoadCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoadCase>& param) {
                           // GoogleTest does not accept spaces or punctuation in a test name, so
                           // "bought and processed" becomes "boughtandprocessed". Two cases must
                           // not become equal once these are dropped.
                           std::string name;
                           for (const char* p = param.param.name; *p; ++p) {
                             // The cast matters because isalnum is undefined for a negative char.
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

TEST_F(PurchaseRoadTest, TheServersRowsArePairedWithTheStoresProductsAndUnofferableRowsAreLeftOut) {
  loopback.server.AddEndpoint("GetProductList", {[](const testserver::Call&) {
                                                   // Spoils the first two rows, one by its type and one
                                                   // by its id. Neither may appear among the 11 entries
                                                   // checked below.
                                                   ProductsMpo reply = fixtures::ProductsReply();
                                                   (*reply.ProductInfoes)[0]->product_type = -1;
                                                   (*reply.ProductInfoes)[1]->product_id = "";
                                                   return testserver::Encode(reply);
                                                 },
                                                 {}});
  StartAndSetUp();
  const auto& products = run->manager->Products();
  ASSERT_EQ(products.size(), 11u);
  for (const auto& entry : products) {
    ASSERT_TRUE(entry.product);
    EXPECT_EQ(entry.product->storeSpecificId, *entry.row->product_id);
    EXPECT_EQ(entry.product->metadata.localizedPriceString, "¥" + std::to_string(entry.row->price));
  }
  EXPECT_EQ(readyCalls, 1);
  // A later arrival finds the store ready: the callback runs inside Init.
  auto again = run->manager->Init([this](const Shop::ProductList&) { ++readyCalls; }, {}, {});
  engine::Forget(std::move(again));
  // No frame is run between Init and this check, so the second call can only have been made inside
  // Init.
  EXPECT_EQ(readyCalls, 2);
}

TEST_F(PurchaseRoadTest, TheReceiptGoesToTheServerWithThePurchasePlaceAndNeverToTheLogInTheClear) {
  // Created before the run starts, so that the lines of the set-up are searched as well.
  engine::LogCapture log;
  StartAndSetUp();
  // Set before the purchase, because the place travels with the receipt; Induction is sent as "3".
  run->manager->PurchasePlaceType = PurchasePlaceType::Induction;
  Buy();
  Settle(1, 1);
  const auto request = loopback.server.RequestsTo("ApplyPurchaseProduct").at(0);
  // A missing field gives "(none)", so it fails as a readable mismatch.
  const auto field = [&](const std::string& name) {
    for (const auto& [key, value] : request.fields) {
      if (key == name) return value;
    }
    return std::string("(none)");
  };
  const std::string receipt = run->store.SignedReceipts().at(0);
  EXPECT_EQ(field("receipt"), receipt);
  EXPECT_EQ(field("purchase_place"), "3");
  EXPECT_EQ(field("product_id"), kPack);
  EXPECT_EQ(field("product_type"), "0");
  // Proves that the purchase was logged at all; without it the search below would also pass on an
  // empty log.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "OnPurchaseSuccess, Product:" + kPack +
                                                        ", IsProcessPurchaseResult:True"));
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find(receipt), std::string::npos) << line.text;
    // Looks for a key from inside the receipt too, so that a line with only a part of the receipt
    // is also caught.
    EXPECT_EQ(line.text.find("\"Signature\""), std::string::npos) << line.text;
  }
}

TEST_F(PurchaseRoadTest, AFaultInTheSuccessCallbackIsLoggedAndThePurchaseStaysConfirmed) {
  engine::LogCapture log;
  StartRun();
  // Init is called directly because SetUpStore would pass a success callback that only counts.
  auto init = run->manager->Init(
      {}, [](const platform::StoreProductRef&) { throw std::runtime_error("dialog gone"); },
      [this] { ++failureCalls; });
  engine::Forget(std::move(init));
  ASSERT_TRUE(RunUntil([this] { return run->manager->IsInitialized(); }));
  Buy();
  RunUntil([&] {
    return log.Contains(engine::LogLevel::Error,
                        "after the purchase of " + kPack + ": dialog gone");
  });
  // The throw must not be turned into a failure callback, nor lead to a second confirmation: the
  // count below is exactly 1.
  EXPECT_EQ(failureCalls, 0);
  EXPECT_TRUE(run->store.Unconfirmed().empty());
  EXPECT_EQ(run->store.ConfirmCount(), 1);
}

TEST_F(PurchaseRoadTest, AFailedSetUpIsReportedAndTheNextArrivalTriesAgain) {
  StartRun();
  int setupFailures = 0;
  run->manager->SetSetupFailed([&] { ++setupFailures; });
  run->store.Setup().FailWith("billing unavailable");
  auto first = run->manager->Init({}, {}, {});
  engine::Forget(std::move(first));
  RunUntil([&] { return setupFailures == 1; });
  EXPECT_EQ(run->manager->State(), PurchaseManager::SetupState::Failed);

  // The second attempt fails on the server's side, after the first failed in the store. Each has
  // to add exactly one report.
  loopback.server.SetHttpError(500);
  auto second = run->manager->Init({}, {}, {});
  engine::Forget(std::move(second));
  RunUntil([&] { return setupFailures == 2; });
  EXPECT_EQ(setupFailures, 2);

  loopback.server.ResetSwitches();
  run->store.Setup().AnswerWith({});
  SetUpStore();
  // The two failed attempts were given no ready callback, so this 1 comes from the set-up that
  // worked.
  EXPECT_EQ(readyCalls, 1);
}

TEST_F(PurchaseRoadTest, OneSetUpAtATime) {
  StartRun();
  // Holding the store's answer keeps the first set-up open while the second Init arrives.
  run->store.Setup().Hold();
  for (int i = 0; i < 2; ++i) {
    auto init = run->manager->Init([this](const Shop::ProductList&) { ++readyCalls; }, {}, {});
    engine::Forget(std::move(init));
  }
  RunUntil([this] { return run->store.Setup().CallCount() >= 1; });
  // Gives a second product request time to appear before the requests are counted.
  RunUntil([] { return false; }, 10);
  EXPECT_EQ(loopback.server.RequestsTo("GetProductList").size(), 1u);
  run->store.Setup().Release();
  RunUntil([this] { return readyCalls >= 1; });
  EXPECT_EQ(readyCalls, 1);
}

TEST_F(PurchaseRoadTest, ARestoreSetsTheStoreUpAgainAndAFailedOneIsOnlyLogged) {
  StartRun();
  run->manager->RestoreTransactions();
  // Checked without running a frame, so the failure has to be logged inside the call.
  EXPECT_EQ(run->h.Log().Count("リストアが失敗しました。"), 1u) << "no store to restore from yet";

  SetUpStore();
  run->manager->RestoreTransactions();
  // No new callback is passed: the one given to Init is called again, which takes the count from 1
  // to 2.
  RunUntil([this] { return readyCalls == 2; });
  EXPECT_EQ(readyCalls, 2) << "set up again, its outcome answered as before";
  EXPECT_EQ(loopback.server.RequestsTo("GetProductList").size(), 2u);
  EXPECT_TRUE(run->manager->IsInitialized());

  run->store.Restore().AnswerWith(false);
  run->manager->RestoreTransactions();
  RunUntil([] { return false; }, 10);
  EXPECT_EQ(run->h.Log().Count("リストアが失敗しました。"), 2u);
  // Still the 2 requests from before: a restore that fails does not start another set-up.
  EXPECT_EQ(loopback.server.RequestsTo("GetProductList").size(), 2u);
}

}  // namespace
}  // namespace shoptest
