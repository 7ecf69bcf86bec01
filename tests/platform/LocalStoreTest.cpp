/*
 * Drives a store whose purchases are started by one call and answered by a later Step, and checks
 * what its listener hears. The listener records each call and decides whether a delivery is
 * complete or stays pending. Unconfirmed purchases live in one file per test process, so a second
 * store built on the same file plays the part of the game after a restart. What the payment sheet
 * answers comes from a script or from a viewer.
 */
#include "platform/store/LocalStore.h"
#include "platform/store/StoreReceipt.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace platform {
namespace {

constexpr const char* kKey = "test-receipt-key";
const std::string kCoins = "com.quenvale.orvessa.bingocoin_1";
const std::string kItems = "com.quenvale.orvessa.item_1";

// Records what the store tells it and answers deliveries as the test says.
struct RecordingListener final : StoreListener {
  // Keeps a plain pointer without owning the store, so it may be used only while that store lives.
  void OnInitialized(StoreController& store) override { controller = &store; }
  void OnInitializeFailed(InitializationFailureReason reason, std::string_view message) override {
    setupFailures.emplace_back(reason, std::string(message));
  }
  PurchaseProcessingResult ProcessPurchase(const StoreProductRef& purchase) override {
    // Copies the product, so the record still shows it as it was delivered, even after the store
    // is gone.
    delivered.push_back(*purchase);
    return answer;
  }
  void OnPurchaseFailed(const StoreProductRef& product, PurchaseFailureReason reason) override {
    failures.emplace_back(*product, reason);
  }

  StoreController* controller = nullptr;
  // Pending leaves a purchase unconfirmed until ConfirmPendingPurchase is called; a test that
  // wants it settled on delivery sets Complete.
  PurchaseProcessingResult answer = PurchaseProcessingResult::Pending;
  std::vector<std::pair<InitializationFailureReason, std::string>> setupFailures;
  std::vector<StoreProduct> delivered;
  std::vector<std::pair<StoreProduct, PurchaseFailureReason>> failures;
};

// Removes the store file before and after each test, since a purchase left in it would be
// delivered to the next test. The log is muted meanwhile and switched on again at the end.
class LocalStoreTest : public ::testing::Test {
protected:
  LocalStoreTest() {
    engine::Log::SetStderrEnabled(false);
    std::filesystem::remove(m_File);
  }
  ~LocalStoreTest() override {
    std::filesystem::remove(m_File);
    engine::Log::SetStderrEnabled(true);
  }

  std::unique_ptr<LocalStore> NewStore(std::string key = kKey) {
    // Every store made here uses the same file, which is what lets a second one find the first
    // one's purchases. The clock stands at 1000, so the purchase time in a receipt can be
    // predicted.
    return std::make_unique<LocalStore>(
        LocalStore::Options{{{kCoins, {"¥160", 160.0, "JPY", "100 bingo coins", "A pack"}}},
                            std::move(key),
                            m_File,
                            [] { return 1000; }});
  }
  // A store set up with both products registered (only the coin pack is in its catalogue).
  void SetUp(LocalStore& store) {
    // Takes a store and so does not override the framework's own SetUp; each test must call it.
    // Index 0 is the coin pack and index 1 the unlisted item, in the order they are added.
    StoreConfiguration configuration;
    configuration.AddProduct(kCoins, StoreProductType::Consumable);
    configuration.AddProduct(kItems, StoreProductType::Consumable);
    store.Initialize(listener, configuration);
    // Setup answers in this step and not within Initialize. Purchases left unconfirmed by an
    // earlier store are delivered in it too.
    store.Step();
  }
  // Needs a setup that succeeded, because the controller is null until then.
  StoreProductRef Product(std::size_t index) { return listener->controller->Products().at(index); }

  std::string m_File =
      (std::filesystem::temp_directory_path() / ("store-" + std::to_string(::getpid()) + ".json"))
          .string();
  // Tests replace this with a new listener to hear one store alone, or drop it to see what the
  // store does without it.
  std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(LocalStoreTest, ReadyWithTheCataloguesPricesAndUnlistedProductsUnavailable) {
  auto store = NewStore();
  SetUp(*store);
  ASSERT_NE(listener->controller, nullptr);
  EXPECT_TRUE(Product(0)->availableToPurchase);
  EXPECT_EQ(Product(0)->metadata.localizedPriceString, "¥160");
  EXPECT_EQ(Product(0)->metadata.isoCurrencyCode, "JPY");
  EXPECT_FALSE(Product(1)->availableToPurchase);

  // Buying a product the catalogue lacks is no error at the call; the refusal reaches the listener
  // in the next step.
  listener->controller->InitiatePurchase(Product(1), "tag");
  store->Step();
  ASSERT_EQ(listener->failures.size(), 1u);
  EXPECT_EQ(listener->failures[0].second, PurchaseFailureReason::ProductUnavailable);
}

TEST_F(LocalStoreTest, SetupFailsOrNeverAnswersAsScripted) {
  auto store = NewStore();
  // The script must be in place before Initialize runs, which happens inside SetUp.
  store->Setup().FailWith("billing off");
  SetUp(*store);
  ASSERT_EQ(listener->setupFailures.size(), 1u);
  EXPECT_EQ(listener->setupFailures[0].second, "billing off");

  auto silent = NewStore();
  silent->Setup().Hold();
  SetUp(*silent);
  for (int i = 0; i < 10; ++i) silent->Step();
  // Still null, because the first store failed and the second never answered. The failure count
  // staying at 1 shows that the silent store reported nothing either.
  EXPECT_EQ(listener->controller, nullptr);
  EXPECT_EQ(listener->setupFailures.size(), 1u);
}

TEST_F(LocalStoreTest, ABoughtPurchaseCarriesASignedReceiptForTheBuyer) {
  auto store = NewStore();
  SetUp(*store);
  // The buyer's tag goes in here and must come back unchanged in the signed payload.
  listener->controller->InitiatePurchase(Product(0), ObfuscatedAccountId("account-1"));
  EXPECT_TRUE(listener->delivered.empty()) << "the sheet answers at the next step";
  store->Step();
  ASSERT_EQ(listener->delivered.size(), 1u);
  const StoreProduct& purchase = listener->delivered[0];
  const auto payload = StoreReceipt::Verify(purchase.receipt, kKey);
  ASSERT_TRUE(payload);
  EXPECT_EQ(payload->productId, kCoins);
  EXPECT_EQ(payload->orderId, purchase.transactionId);
  EXPECT_EQ(payload->accountTag, ObfuscatedAccountId("account-1"));
  EXPECT_EQ(payload->purchaseTimeMillis, 1000);
  EXPECT_FALSE(StoreReceipt::Verify(purchase.receipt, "another-key"));
  std::string forged = purchase.receipt;
  // Both ids are 11 characters long, so the receipt keeps its layout and only the signature can
  // give the change away. The id has to be readable in the receipt, or `find` returns npos and
  // `replace` throws.
  forged.replace(forged.find("bingocoin_1"), 11, "bingocoin_4");
  EXPECT_FALSE(StoreReceipt::Verify(forged, kKey));
  EXPECT_FALSE(StoreReceipt::Verify("not a receipt", kKey));
}

TEST_F(LocalStoreTest, APendingPurchaseIsDeliveredAgainAfterARestartUntilConfirmed) {
  {
    // Leaving this scope destroys the store, as ending the game would; only the file carries the
    // purchase on.
    auto store = NewStore();
    SetUp(*store);
    listener->controller->InitiatePurchase(Product(0), "tag");
    store->Step();
    ASSERT_EQ(store->Unconfirmed().size(), 1u);
    // Another purchase of the same product hands back the one still pending.
    listener->controller->InitiatePurchase(Product(0), "tag");
    store->Step();
    ASSERT_EQ(listener->failures.size(), 1u);
    EXPECT_EQ(listener->failures[0].second, PurchaseFailureReason::ExistingPurchasePending);
    // The refusal carries the receipt of the pending purchase, so the game can finish that one
    // instead of paying twice.
    EXPECT_EQ(listener->failures[0].first.receipt, listener->delivered[0].receipt);
  }
  // Saved before the listener is replaced, since the new one starts with empty records.
  const std::string receipt = listener->delivered[0].receipt;
  listener = std::make_shared<RecordingListener>();
  {
    auto store = NewStore();
    SetUp(*store);
    ASSERT_EQ(listener->delivered.size(), 1u);
    EXPECT_EQ(listener->delivered[0].receipt, receipt);
    EXPECT_EQ(listener->delivered[0].metadata.localizedPriceString, "¥160");
    // Confirms with a new copy of the product, so the store has to recognise the purchase by its
    // contents and not by its address.
    listener->controller->ConfirmPendingPurchase(
        std::make_shared<const StoreProduct>(listener->delivered[0]));
    EXPECT_TRUE(store->Unconfirmed().empty());
  }
  // A third run on the same file shows that the confirmation was saved and not just remembered by
  // the second store.
  listener = std::make_shared<RecordingListener>();
  auto store = NewStore();
  SetUp(*store);
  EXPECT_TRUE(listener->delivered.empty());
}

TEST_F(LocalStoreTest, APaymentThatCompletesLaterIsDeliveredOnlyAtTheNextSetUp) {
  {
    auto store = NewStore();
    SetUp(*store);
    // Neither refused nor paid: the sheet closes, but the money is still to come.
    store->Sheet().AnswerWith({.failure = std::nullopt, .isPending = true});
    listener->controller->InitiatePurchase(Product(0), "tag");
    for (int i = 0; i < 5; ++i) store->Step();
    EXPECT_TRUE(listener->delivered.empty()) << "not paid yet in this run";
    EXPECT_TRUE(listener->failures.empty());
    // The purchase is already noted with a valid receipt, although the listener has heard nothing.
    // The next store reads that note and delivers it.
    ASSERT_EQ(store->Unconfirmed().size(), 1u);
    EXPECT_TRUE(StoreReceipt::Verify(store->Unconfirmed()[0].receipt, kKey));
  }
  listener = std::make_shared<RecordingListener>();
  auto store = NewStore();
  SetUp(*store);
  ASSERT_EQ(listener->delivered.size(), 1u) << "the restarted game gets it once";
  EXPECT_EQ(listener->delivered[0].storeSpecificId, kCoins);
}

// A viewer that answers each sheet as the test says, once it is told to.
class AnsweringViewer final : public StoreSheetViewer {
public:
  void OnSheetOpened(const StoreProduct& product,
                     AsyncOperation<PurchaseSheetAnswer> answer) override {
    shown.push_back(product.storeSpecificId);
    // The stored copy is a handle to the same operation, so completing it later reaches the store.
    answers.push_back(answer);
  }
  std::vector<std::string> shown;
  std::vector<AsyncOperation<PurchaseSheetAnswer>> answers;
};

TEST_F(LocalStoreTest, ASheetViewerAnswersInPlaceOfTheScript) {
  auto store = NewStore();
  SetUp(*store);
  AnsweringViewer viewer;
  store->SetSheetViewer(&viewer);
  // A decline is scripted on purpose: the cancellation seen below can then only have come from the
  // viewer, and the script's call count stays 0.
  store->Sheet().AnswerWith({PurchaseFailureReason::PaymentDeclined});  // not asked
  listener->controller->InitiatePurchase(Product(0), "tag");
  store->Step();
  ASSERT_EQ(viewer.shown, (std::vector<std::string>{kCoins}));
  EXPECT_TRUE(store->IsSheetOpen()) << "open until the person answers";
  viewer.answers[0].Complete({PurchaseFailureReason::UserCancelled});
  store->Step();
  ASSERT_EQ(listener->failures.size(), 1u);
  EXPECT_EQ(listener->failures[0].second, PurchaseFailureReason::UserCancelled);

  listener->controller->InitiatePurchase(Product(0), "tag");
  // The second answer is there before any step, so the viewer is told within InitiatePurchase and
  // only the outcome waits for Step. An empty answer means bought.
  viewer.answers[1].Complete({});
  store->Step();
  EXPECT_EQ(listener->delivered.size(), 1u);
  EXPECT_EQ(store->Sheet().CallCount(), 0);
}

TEST_F(LocalStoreTest, ACompletedDeliveryIsForgotten) {
  listener->answer = PurchaseProcessingResult::Complete;
  auto store = NewStore();
  SetUp(*store);
  listener->controller->InitiatePurchase(Product(0), "tag");
  store->Step();
  EXPECT_EQ(listener->delivered.size(), 1u);
  EXPECT_TRUE(store->Unconfirmed().empty());
}

TEST_F(LocalStoreTest, SheetsFailHoldAndReleaseAsScripted) {
  auto store = NewStore();
  SetUp(*store);
  // The script is read when a purchase starts: the first takes the cancellation, the second the
  // crash set afterwards, and one step reports both in that order.
  store->Sheet().AnswerWith({PurchaseFailureReason::UserCancelled});
  listener->controller->InitiatePurchase(Product(0), "tag");
  store->Sheet().FailWith("store crashed");
  listener->controller->InitiatePurchase(Product(0), "tag");
  store->Step();
  ASSERT_EQ(listener->failures.size(), 2u);
  EXPECT_EQ(listener->failures[0].second, PurchaseFailureReason::UserCancelled);
  // A sheet that breaks down has no reason of its own, so it is reported as Unknown.
  EXPECT_EQ(listener->failures[1].second, PurchaseFailureReason::Unknown);
  EXPECT_FALSE(listener->failures[0].first.HasReceipt());

  store->Sheet().AnswerWith({});
  // Hold keeps back even an answer that is ready: ten steps change nothing, and after Release the
  // next step delivers.
  store->Sheet().Hold();
  listener->controller->InitiatePurchase(Product(0), "tag");
  for (int i = 0; i < 10; ++i) store->Step();
  EXPECT_TRUE(store->IsSheetOpen());
  EXPECT_TRUE(listener->delivered.empty());
  store->Sheet().Release();
  store->Step();
  EXPECT_EQ(listener->delivered.size(), 1u);
}

TEST_F(LocalStoreTest, WithoutAKeyNothingCanBeBoughtAndAGoneListenerIsSkipped) {
  auto store = NewStore("");
  SetUp(*store);
  // Setup succeeds without a key, and only the purchase is refused, since no receipt could be
  // signed for it.
  listener->controller->InitiatePurchase(Product(0), "tag");
  store->Step();
  ASSERT_EQ(listener->failures.size(), 1u);
  EXPECT_EQ(listener->failures[0].second, PurchaseFailureReason::PurchasingUnavailable);
  EXPECT_TRUE(store->SignedReceipts().empty());

  auto other = NewStore();
  SetUp(*other);
  // SetUp has pointed the listener's controller at `other`, so this purchase goes there and not to
  // the first store.
  listener->controller->InitiatePurchase(Product(0), "tag");
  listener.reset();
  other->Step();  // must not reach the listener that is gone
  EXPECT_TRUE(other->Unconfirmed().empty());
}

TEST(StoreReceiptTest, LogTextNamesLengthAndAShortHashOnly) {
  const std::string receipt = StoreReceipt::Sign({"LOCAL.1", "p", "tag", 5}, kKey);
  const std::string text = ReceiptLogText(receipt);
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for the prefix.
  EXPECT_EQ(text.rfind("length " + std::to_string(receipt.size()) + ", sha256 ", 0), 0u);
  EXPECT_EQ(text.find("LOCAL.1"), std::string::npos);
  EXPECT_EQ(ObfuscatedAccountId("a").size(), 64u);
}

}  // namespace
}  // namespace platform
