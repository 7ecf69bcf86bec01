#pragma once
// The shop pop-up: the player's bingo coins, coins and items above a horizontal list of
// sections (the limited bundles on sale, the store's bingo-coin packs, its item packs, the
// coin-to-item exchange) with a tab for each; opening the shop or tapping a tab scrolls its
// section into view, and while a bundle is on sale the shop opens on the bundles. Its buy
// buttons stay disabled until the store is ready (SwitchButtonEnable); the buttons hand their
// taps to the shop controller.

#include "foundation/dialog/DialogWrapper.h"
#include "shop/CoinShopProduct.h"
#include "shop/PurchaseManager.h"
#include "shop/PurchaseShopProduct.h"

#include <vector>

namespace engine {
class ScrollRect;
}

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
  // The sections of the horizontal list (a section the shop does not sell is none).
  engine::Ref<engine::GameObject> sale;
  engine::Ref<engine::GameObject> bingoCoin;
  engine::Ref<engine::GameObject> item;
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::ScrollRect> scrollRect;
  bool isFromInduction = false;

  // The home screen's shop buttons (a ShopFocusType value).
  void ShopOpen(int type);
  void InitializeDialog();
  void InitializeShop(const ProductList& products, ProductClick onClickProduct,
                      ExchangeClick onClickExchange);
  void InitializeProductButtons();
  void SwitchButtonEnable(bool enable);
  // Scrolls the section of `shopFocusType` into view one frame later: a section centred, the
  // sale section at the left edge.
  void Focus(ShopFocusType shopFocusType);
  void TapHeader(int type) { Focus(static_cast<ShopFocusType>(type)); }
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
