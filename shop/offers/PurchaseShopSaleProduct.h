#pragma once
// The buy button of a limited bundle, in the shop or in an offer pop-up: besides the price it
// shows what the bundle holds (bingo coins, items, the hours of its timed effects) while the
// bundle can be bought, and either the starter bundle's bought count or the others' countdown.

#include "engine/core/GameObject.h"
#include "shop/PurchaseShopProduct.h"
#include "shop/offers/SaleState.h"

namespace Orvessa {

class PurchaseShopSaleProduct final : public PurchaseShopProduct {
public:
  // Scene settings; each text may be absent.
  engine::Ref<engine::Label> ticketVolumeText;
  engine::Ref<engine::Label> itemVolumeText;
  engine::Ref<engine::Label> ticketTimeText;
  engine::Ref<engine::Label> daubText;
  engine::Ref<engine::Label> itemTimeText;
  engine::Ref<engine::Label> purchaseLimitText;
  engine::Ref<engine::GameObject> saleObj;
  bool isOfferDialog = false;  // a row inside an offer pop-up

  void Initialize(platform::StoreProductRef storeProduct, const ProductDto& productDto,
                  ProductClick click) override;
  // The countdown of a bundle with a window, called every frame by the home screen.
  void UpdateSaleLeftTime(const Shop::SalePurchaseLimitData& data);
};

}  // namespace Orvessa
