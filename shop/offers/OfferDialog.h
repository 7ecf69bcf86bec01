#pragma once
// The offer pop-up of one limited bundle: the bundle's buy row (an offer row with its
// countdown) on a dialog of its own. Built per bundle beside its class.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/dialog/DialogWrapper.h"
#include "records/shop/ProductId.h"
#include "shop/offers/PurchaseShopSaleProduct.h"

namespace Orvessa::Shop {

class OfferDialog final : public DialogWrapper {
public:
  // The bundle's pop-up under `canvas`: its title, what it holds, the countdown and the buy row
  // (place Dialog), and a close button.
  static OfferDialog& Build(engine::GameObject& canvas, ProductId productId);

  // Scene setting.
  engine::Ref<PurchaseShopSaleProduct> shopProduct;

  PurchaseShopSaleProduct* PurchaseShopProduct() const { return shopProduct.Get(); }
  // The bundle of the buy row; none while the row is missing.
  std::optional<ProductId> GetProductId() const;
};

}  // namespace Orvessa::Shop
