#pragma once
// The piggy bank's pop-up: the jar's meter ("{0} / {1}" of the bank limit), the explanation and
// the buy button of the PiggyBank product, usable only while the jar is full and the store is
// ready (a cover lies over it otherwise). The server keeps the jar and grants its contents.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/dialog/DialogWrapper.h"
#include "shop/PurchaseManager.h"
#include "shop/PurchaseShopProduct.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace Orvessa::Shop {

class PiggyBankDialog final : public DialogWrapper {
public:
  // The pop-up under `canvas`, its buy button disabled under the cover.
  static PiggyBankDialog& Build(engine::GameObject& canvas);

  // Scene settings.
  engine::Ref<engine::GameObject> filter;
  engine::Ref<engine::Image> meter;
  engine::Ref<engine::Label> meterText;
  engine::Ref<engine::Label> descriptionText;
  engine::Ref<PurchaseShopProduct> shopProduct;
  engine::Ref<engine::GameObject> on;
  engine::Ref<engine::GameObject> off;

  // Fills the pop-up and binds its button, then opens it with the dialog sound.
  void Open() override;
  void SetPiggyBankStatus();
  void SetProductInfo();
  void SwitchButton(bool enable);
  void Initialize(const ProductList& productInfoList, ProductClick onClickProductButton);

  // Whether the jar holds at least the bank limit; a limit of 0 or less never counts as full.
  static bool IsFull();
  // The meter's fill from 0 to 1; 0 for a limit of 0 or less.
  static float Fill();

private:
  ProductList productInfoList;
  ProductClick onClickProductButton;
};

}  // namespace Orvessa::Shop
