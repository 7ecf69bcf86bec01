#pragma once
// The home screen's store front and the owner of the purchase results. At every arrival at Home
// it starts the store set-up through the run's one PurchaseManager (made at the first arrival),
// enables the buy buttons once the store is ready, routes every buy button's tap to the
// manager, and handles the two outcomes: on success it reports the revenue, reloads the account
// and shows what was gained; on failure it shows the purchase-failure notice. It also runs the
// coin-to-item exchange through the server.
//
// The manager calls back through handles: once the shop is gone (Home was left during a
// purchase) the callbacks do nothing, while the manager still applies and confirms the purchase.
// The flows that wait are routines of the shop, stopped with it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "shop/PurchaseManager.h"
#include "shop/ShopDialog.h"
#include "shop/SuccessDialog.h"

#include <functional>
#include <memory>

class Dialog;

namespace Orvessa {
class UserAssetsEffect;
}

namespace Orvessa::Shop {

class OfferHandler;
class PiggyBankDialog;

class ShopController final : public engine::Component {
public:
  // Builds the shop, its result list and its two notices under `canvas`.
  static ShopController& Build(engine::GameObject& canvas);

  // The store of this run (the program's or a test's); it must outlive the run's manager.
  static void UseStore(platform::StoreService* store);
  // The run's one manager; none before the first arrival at Home.
  static std::shared_ptr<PurchaseManager> Manager();

  // Scene settings.
  engine::Ref<ShopDialog> shopDialog;
  engine::Ref<SuccessDialog> purchaseSuccessDialog;
  engine::Ref<Dialog> purchaseFailureDialog;
  engine::Ref<Dialog> coinShortageDialog;
  engine::Ref<PiggyBankDialog> piggyBankDialog;
  engine::Ref<OfferHandler> offerHandler;
  // The roulette builds above the shop (with the home screen), so it is reached through these:
  // its buy button's binding at set-up success, and its paid spin after a Spin purchase.
  std::function<void(const ProductList&, ProductClick)> rouletteInitailizePurchase;
  std::function<void()> roulettePurchaseSuccess;
  // The gain effects into the shop's holdings and into the home screen's counters.
  engine::Ref<UserAssetsEffect> shopUserAssetsEffect;
  engine::Ref<UserAssetsEffect> homeUserAssetsEffect;

  // True once this arrival's store set-up has succeeded; never set back.
  bool Initialized() const { return m_Initialized; }
  // True once this arrival's set-up has failed: Home goes on with the buy buttons disabled.
  bool IsSetupFailed() const { return m_IsSetupFailed; }
  const ProductList& Products() const { return products; }

  void Initialize();
  void InitializeSuccess(const ProductList& list);
  void PurchaseSuccess(const platform::StoreProductRef& product);
  void PurchaseFailure();
  void OnClickProductButton(const platform::StoreProductRef& product,
                            PurchasePlaceType purchasePlaceType);
  void OnClickExchangeButton(const wire::Ptr<MstCoinExchangeDto>& row);
  void ExchangeSuccess(const MstCoinExchangeDto& row, const std::vector<std::int32_t>& getItems);
  void CloseSuccessDialog();

  int itemCount = 0;
  int ticketCount = 0;

private:
  engine::Task<> PurchaseSuccessRoad(platform::StoreProductRef product,
                                     std::vector<std::int32_t> gained);
  engine::Task<> ExchangeRoad(wire::Ptr<MstCoinExchangeDto> row);
  engine::Task<> PlayGainEffects(int tickets, int items);

  ProductList products;
  bool m_Initialized = false;
  bool m_IsSetupFailed = false;
};

}  // namespace Orvessa::Shop
