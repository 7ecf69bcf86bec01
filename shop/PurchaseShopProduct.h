#pragma once
// The store buy buttons: each carries the product it sells and the place it sells from (scene
// settings), shows the store's localised price once the store is ready, and hands a tap to the
// shop with both. The shop, offer, piggy-bank and roulette dialogs use them alike.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/store/StoreService.h"
#include "records/shop/ProductDto.h"
#include "records/shop/ProductId.h"
#include "shop/PurchasePlaceType.h"

#include <functional>

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace Orvessa {

using ProductClick =
    std::function<void(const platform::StoreProductRef& product, PurchasePlaceType place)>;

class PurchaseShopProduct : public engine::Component {
public:
  // Scene settings.
  engine::Ref<engine::Label> priceText;
  engine::Ref<engine::Button> purchaseButton;
  ProductId productId = ProductId::Item_1;
  PurchasePlaceType purchasePlaceType = PurchasePlaceType::PlusButton;

  ProductId GetProductId() const { return productId; }
  const platform::StoreProductRef& Product() const { return product; }

  virtual void Initialize(platform::StoreProductRef storeProduct, const ProductDto& productDto,
                          ProductClick click);
  // A disabled button ignores taps and keeps its look.
  virtual void SwichEnableButton(bool enable);
  virtual void OnClick();

protected:
  platform::StoreProductRef product;
  ProductClick onClick;
};

// A bingo-coin or item pack: also shows how many it holds ("x{0}", the bonus included).
class PurchaseShopSingleProduct final : public PurchaseShopProduct {
public:
  engine::Ref<engine::Label> volumeText;

  void Initialize(platform::StoreProductRef storeProduct, const ProductDto& productDto,
                  ProductClick click) override;
};

}  // namespace Orvessa
