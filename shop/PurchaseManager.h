#pragma once
// The game's only bridge to the store. It registers the products the game server lists, pairs
// the store's products with the server's rows, starts purchases, and handles every purchase the
// store delivers: it answers the store "pending", sends the receipt to the server with
// ApplyPurchaseProduct, and confirms the purchase only when the server says it processed it.
// The client never grants anything itself; a purchase the server has not processed stays with
// the store, which delivers it again at the next set-up (the next run), and the server decides.
//
// One manager per run, made by the shop at the first arrival at Home and kept; every arrival
// hands it the shop's three callbacks. The store holds it weakly, and every flow that waits
// holds the manager itself, so the shop may go away (leaving Home) while a purchase is applied.
// One set-up runs at a time; a failed one is reported (SetSetupFailed) so Home can go on.
// Receipts and transaction ids never reach the log in the clear. Main thread only.

#include "engine/tasks/Task.h"
#include "platform/store/StoreService.h"
#include "records/shop/ProductDto.h"
#include "shop/PurchasePlaceType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Orvessa::Shop {

// A product the store sells paired with the server's row; the store product is none until the
// store is ready, or when the store does not offer the row's product.
struct ProductEntry {
  platform::StoreProductRef product;
  wire::Ptr<ProductDto> row;
};
using ProductList = std::vector<ProductEntry>;

class PurchaseManager final : public platform::StoreListener,
                              public std::enable_shared_from_this<PurchaseManager> {
public:
  using InitializeSuccess = std::function<void(const ProductList& products)>;
  using PurchaseSuccess = std::function<void(const platform::StoreProductRef& product)>;
  using PurchaseFailure = std::function<void()>;

  enum class SetupState { NotStarted, Running, Ready, Failed };

  // The store must outlive the manager.
  static std::shared_ptr<PurchaseManager> Create(platform::StoreService& store);

  // Keeps the callbacks (replacing an earlier arrival's). Ready already: initializeSuccess runs
  // before this returns. Otherwise the store set-up starts, unless one is running.
  engine::Task<> Init(InitializeSuccess initializeSuccess, PurchaseSuccess purchaseSuccess,
                      PurchaseFailure purchaseFailure);
  // Called once per failed set-up (server list refused, store failed); Home goes on without it.
  void SetSetupFailed(std::function<void()> setupFailed) { m_SetupFailed = std::move(setupFailed); }

  // The store set-up: the server's product list, registered with the store.
  engine::Task<> InitializePurchase();
  // The loading overlay and the store's purchase sheet for `product`.
  void InitiatePurchase(const platform::StoreProductRef& product);
  // Asks the store to restore earlier purchases and, when it did, sets the store up again (its
  // outcome dropped). A store that is not set up, or a failed restore, is logged. Nothing in
  // the game calls it: restoring serves only stores that sell non-consumables.
  void RestoreTransactions();
  // Sends one delivered purchase to the server and confirms it when processed.
  engine::Task<> OnPurchaseSuccess(platform::StoreProductRef product);

  // The store's callbacks.
  void OnInitialized(platform::StoreController& controller) override;
  void OnInitializeFailed(platform::InitializationFailureReason reason,
                          std::string_view message) override;
  platform::PurchaseProcessingResult ProcessPurchase(
      const platform::StoreProductRef& purchase) override;
  void OnPurchaseFailed(const platform::StoreProductRef& product,
                        platform::PurchaseFailureReason reason) override;

  bool IsInitialized() const { return m_State == SetupState::Ready; }
  SetupState State() const { return m_State; }
  const ProductList& Products() const { return m_Products; }

  // The items the server gave for the purchase it applied last (one count per item kind).
  std::vector<std::int32_t> GachaTotalItems;
  // Where the last purchase of this run was started; 0 before the first.
  Orvessa::PurchasePlaceType PurchasePlaceType{};

private:
  explicit PurchaseManager(platform::StoreService& store);
  void ReportSetupFailed();

  platform::StoreService& m_Store;
  platform::StoreController* m_Controller = nullptr;  // the store's, kept once it is ready
  ProductList m_Products;
  SetupState m_State = SetupState::NotStarted;
  InitializeSuccess m_InitializeSuccess;
  PurchaseSuccess m_PurchaseSuccess;
  PurchaseFailure m_PurchaseFailure;
  std::function<void()> m_SetupFailed;
};

}  // namespace Orvessa::Shop
