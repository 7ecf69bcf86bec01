#pragma once
// The shop pop-up: the player's bingo coins, coins and items, the store's bingo-coin and item
// packs with their prices, and the coin-to-item exchange. Its buy buttons stay disabled until
// the store is ready (SwitchButtonEnable); the buttons hand their taps to the shop controller.

#include "foundation/dialog/DialogWrapper.h"
#include "shop/CoinShopProduct.h"
#include "shop/PurchaseManager.h"
#include "shop/PurchaseShopProduct.h"

#include <vector>

namespace Orvessa {
class VolumeText;
}

namespace Orvessa::Shop {

class ShopDialog final : public DialogWrapper {
public:
  enum class ShopFocusType { Ticket = 0, Item = 1, Coin = 2, Sale = 3 };

  // Builds the dialog as the last child of `canvas`, hidden.
  static ShopDialog& Build(engine::GameObject& canvas);

  // Scene settings.
  std::vector<engine::Ref<VolumeText>> totalTicketVolumeTexts;
  std::vector<engine::Ref<VolumeText>> totalCoinVolumeTexts;
  std::vector<engine::Ref<VolumeText>> totalItemVolumeTexts;
  std::vector<engine::Ref<PurchaseShopProduct>> shopProducts;
  std::vector<engine::Ref<CoinShopProduct>> coinShopProducts;
  bool isFromInduction = false;

  // The home screen's shop buttons (a ShopFocusType value).
  void ShopOpen(int type);
  void InitializeDialog();
  void InitializeShop(const ProductList& products, ProductClick onClickProduct,
                      ExchangeClick onClickExchange);
  void InitializeProductButtons();
  void SwitchButtonEnable(bool enable);
  void ChangeIsFromInduction(bool value) { isFromInduction = value; }
  void SetPossessionText();
  void UpdateCoinNumber();
  void UpdateTicketNumber();
  void UpdateItemNumber();

private:
  ProductList productInfoList;
  ProductClick onClickProductButton;
  ExchangeClick onClickCoinExchangeButton;
};

}  // namespace Orvessa::Shop
