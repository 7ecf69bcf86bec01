/*
 * Buttons keep the store product and the shop's callback given to Initialize, and a tap sends the
 * product back with the button's place. The pack variant runs the base set-up first and then adds
 * its amount.
 */
#include "shop/PurchaseShopProduct.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <string>
#include <utility>

namespace Orvessa {

void PurchaseShopProduct::Initialize(platform::StoreProductRef storeProduct, const ProductDto&,
                                     ProductClick click) {
  product = std::move(storeProduct);
  onClick = std::move(click);
  // The price is written only when both label and product exist; otherwise the label keeps its
  // text.
  if (engine::Label* label = priceText.Get(); label && product)
    label->SetText(product->metadata.localizedPriceString);
}

void PurchaseShopProduct::SwichEnableButton(bool enable) {
  if (engine::Button* button = purchaseButton.Get()) button->SetEnabled(enable);
}

void PurchaseShopProduct::OnClick() {
  if (onClick) onClick(product, purchasePlaceType);
}

void PurchaseShopSingleProduct::Initialize(platform::StoreProductRef storeProduct,
                                           const ProductDto& productDto, ProductClick click) {
  PurchaseShopProduct::Initialize(std::move(storeProduct), productDto, std::move(click));
  // A volume of 100 with a bonus of 20 shows as "x120".
  if (engine::Label* label = volumeText.Get())
    label->SetText("x" + std::to_string(productDto.volume + productDto.Bonus()));
}

}  // namespace Orvessa
