#pragma once
// The in-app purchase library as the game sees it: a catalogue registered by identifier and
// type, readiness with localised prices, purchase start, delivery of each purchase to the
// listener (answered complete or pending), failure reasons, confirmation of pending purchases,
// and delivery again, at the next set-up, of every purchase left unconfirmed.
//
// Every listener call arrives on the main thread. The store holds its listener weakly: a
// listener that is gone is skipped, so the game may drop it at any time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// What the listener answers to a delivered purchase.
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

// The library's reasons of a failed purchase, in its order (the numbers are the game's).
enum class PurchaseFailureReason {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

std::string_view ToString(PurchaseFailureReason reason);
std::string_view ToString(InitializationFailureReason reason);

struct ProductMetadata {
  std::string localizedPriceString;  // "¥160"
  double localizedPrice = 0.0;
  std::string isoCurrencyCode;  // ISO 4217
  std::string localizedTitle;
  std::string localizedDescription;
};

// One product of the catalogue; a delivered purchase is the same product with its receipt and
// transaction. The receipt is a store secret: never log it in the clear.
struct StoreProduct {
  std::string storeSpecificId;
  StoreProductType type = StoreProductType::Consumable;
  bool availableToPurchase = false;
  ProductMetadata metadata;
  std::string receipt;  // empty: none
  std::string transactionId;

  bool HasReceipt() const { return !receipt.empty(); }
};
using StoreProductRef = std::shared_ptr<const StoreProduct>;

// The products the game registers with the store before its set-up.
struct StoreConfiguration {
  struct Entry {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
  };
  std::vector<Entry> products;

  void AddProduct(std::string id, StoreProductType type) {
    products.push_back({std::move(id), type});
  }
};

// The store after its set-up: the catalogue, purchases, confirmations.
class StoreController {
public:
  virtual ~StoreController() = default;
  // Every registered product, in the order of the configuration.
  virtual std::vector<StoreProductRef> Products() const = 0;
  // Opens the store's purchase sheet; the outcome reaches the listener. `accountTag` ties the
  // receipt to the buyer without naming the account (see ObfuscatedAccountId).
  virtual void InitiatePurchase(const StoreProductRef& product, std::string_view accountTag) = 0;
  // Ends a purchase the listener left pending; the store forgets it.
  virtual void ConfirmPendingPurchase(const StoreProductRef& product) = 0;
  // Asks the store to restore the account's earlier purchases; `done` hears whether it did.
  virtual void RestoreTransactions(std::function<void(bool isRestored)> done) = 0;
};

class StoreListener {
public:
  virtual ~StoreListener() = default;
  virtual void OnInitialized(StoreController& controller) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason, std::string_view message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const StoreProductRef& purchase) = 0;
  virtual void OnPurchaseFailed(const StoreProductRef& product, PurchaseFailureReason reason) = 0;
};

class StoreService {
public:
  virtual ~StoreService() = default;
  // Starts the set-up; the outcome arrives through the listener, and after OnInitialized every
  // purchase left unconfirmed is delivered to ProcessPurchase again.
  virtual void Initialize(std::weak_ptr<StoreListener> listener,
                          StoreConfiguration configuration) = 0;
};

}  // namespace platform
