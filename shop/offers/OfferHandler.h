#pragma once
// The offer pop-ups of the four limited bundles and the rules for opening them: the starter and
// rookie offers by chance at an arrival at Home (a device-local percent), the stage-3 clear offer
// after that stage's clear, and the special offer from the play button, decided once per home
// scene. It binds the pop-ups' buy rows once the store is ready. A component of the home scene;
// the waits for a pop-up are its own routines' and end with the pop-up. Main thread only.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "shop/PurchaseManager.h"
#include "shop/PurchaseShopProduct.h"
#include "shop/offers/OfferDialog.h"

namespace Orvessa::Shop {

class OfferHandler : public engine::Component {
public:
  // Scene settings: one pop-up per bundle.
  std::vector<engine::Ref<OfferDialog>> offerDialogs;
  // The draws from 0 to 99; none: the thread's random source (tests pin the draws).
  std::function<std::int32_t()> drawPercent;

  // The shop's product list and tap callback, once the store is ready.
  void Initialize(const ProductList& productInfoList, ProductClick onClickProductButton);
  void SwitchButtonEnable(bool enable);
  void SetProductInfo();
  // Opens the bundle's pop-up with its row bound; none (logged) when no pop-up sells it.
  OfferDialog* OfferDialogOpen(ProductId productId);
  void CloseActiveOfferDialogs();

  // Steps of the home start-up, each ending once the pop-ups it opened have closed.
  engine::Task<> OpenStarterAndRookieOfferDialog();
  engine::Task<> OpenStage3ClearBundleOfferDiaog();

  // The play button's decision, taken once per home scene, and its pop-up.
  bool CheckShowSpecialBundleSale();
  void ShowSpecialOfferDialog();

  // The home pop-up's chance in percent, kept on the device; 0 while the player is below stage 2.
  static void SetHomePopUpOfferRate(int percent);

private:
  std::int32_t Draw();
  static bool CanPurchase(ProductId productId);
  engine::Task<> ShowOffer(ProductId productId);

  ProductList productInfoList;
  ProductClick onClickProductButton;
  bool specialBundleShowJudgeEnd = false;
};

}  // namespace Orvessa::Shop
