#include "shop/ShopDialog.h"

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/scenes/SceneBuilding.h"
#include "foundation/widgets/VolumeText.h"

#include <numeric>
#include <string>

namespace Orvessa::Shop {
namespace {

constexpr float kCountUpSeconds = 0.5f;

int TotalItems(const UserDto& user) {
  const auto items = user.GetTotalItems();
  return std::accumulate(items.begin(), items.end(), 0);
}

void SetAll(const std::vector<engine::Ref<VolumeText>>& texts, int volume) {
  for (const auto& text : texts) {
    if (VolumeText* live = text.Get()) live->Set(volume);
  }
}

void CountAll(const std::vector<engine::Ref<VolumeText>>& texts, int volume) {
  for (const auto& text : texts) {
    if (VolumeText* live = text.Get()) live->UpdateVolume(volume, kCountUpSeconds);
  }
}

// One holding at the top of the panel: its caption and counter.
engine::Ref<VolumeText> MakeHolding(engine::GameObject& panel, const std::string& name,
                                    const std::string& key, float x, VolumeText::Type type) {
  using engine::RectLayout;
  SceneBuilding::MakeLabel(panel, name + "Caption", RectLayout::Centred({x, 470}, {210, 40}),
                           {.key = key, .fontSize = SceneBuilding::Palette::Type::Small});
  engine::Label& label =
      SceneBuilding::MakeLabel(panel, name, RectLayout::Centred({x, 425}, {210, 44}),
                               {.fontSize = SceneBuilding::Palette::Type::Message});
  VolumeText& volume = label.GetGameObject().AddComponent<VolumeText>();
  volume.type = type;
  volume.text = &label;
  return &volume;
}

engine::GameObject& MakeSection(engine::GameObject& panel, const std::string& name,
                                const std::string& key, float y) {
  using engine::RectLayout;
  engine::GameObject& section =
      SceneBuilding::MakeElement(panel, name, RectLayout::Centred({0, y}, {660, 50}));
  SceneBuilding::MakeLabel(section, "Header", RectLayout::Stretch(),
                           {.key = key, .fontSize = SceneBuilding::Palette::Type::Caption});
  return section;
}

// A buy button: the amount above, the store's price as its caption.
PurchaseShopSingleProduct& MakeProductButton(engine::GameObject& panel, ProductId id,
                                             engine::Vector2 position, float width) {
  using engine::RectLayout;
  const std::string name = "Product" + std::to_string(static_cast<int>(id));
  engine::GameObject& slot =
      SceneBuilding::MakeElement(panel, name, RectLayout::Centred(position, {width, 130}));
  auto& product = slot.AddComponent<PurchaseShopSingleProduct>();
  product.productId = id;
  product.purchasePlaceType = PurchasePlaceType::PlusButton;
  product.volumeText =
      &SceneBuilding::MakeLabel(slot, "Volume", RectLayout::Centred({0, 40}, {width, 44}),
                                {.fontSize = SceneBuilding::Palette::Type::Body});
  engine::Button& button = SceneBuilding::MakeButton(
      slot, "Buy" + name, RectLayout::Centred({0, -22}, {width - 40, 74}),
      {.caption = "-", .onClick = SceneBuilding::Bind(product, &PurchaseShopProduct::OnClick)});
  product.purchaseButton = &button;
  product.priceText = &SceneBuilding::CaptionOf(button);
  return product;
}

CoinShopProduct& MakeExchangeButton(engine::GameObject& panel, int index,
                                    engine::Vector2 position) {
  using engine::RectLayout;
  engine::GameObject& slot = SceneBuilding::MakeElement(
      panel, "Exchange" + std::to_string(index + 1), RectLayout::Centred(position, {150, 130}));
  auto& exchange = slot.AddComponent<CoinShopProduct>();
  exchange.volumeText =
      &SceneBuilding::MakeLabel(slot, "Volume", RectLayout::Centred({0, 40}, {150, 44}),
                                {.fontSize = SceneBuilding::Palette::Type::Body});
  engine::Button& button = SceneBuilding::MakeButton(
      slot, "ExchangeButton" + std::to_string(index + 1), RectLayout::Centred({0, -22}, {140, 74}),
      {.caption = "-",
       .color = SceneBuilding::Palette::Link,
       .onClick = SceneBuilding::Bind(exchange, &CoinShopProduct::OnClick)});
  exchange.priceText = &SceneBuilding::CaptionOf(button);
  return exchange;
}

}  // namespace

ShopDialog& ShopDialog::Build(engine::GameObject& canvas) {
  using engine::RectLayout;
  auto parts = SceneBuilding::MakeDialog(canvas, "ShopDialog", DialogAnimation::A, {680, 1160});
  SceneBuilding::AddTitle(parts, "shop_title");
  auto& shop = SceneBuilding::AddWrapper<ShopDialog>(parts);
  shop.totalTicketVolumeTexts.push_back(MakeHolding(parts.panel, "TicketVolume", "shop_bingo_coin",
                                                    -220, VolumeText::Type::BingoCoin));
  shop.totalCoinVolumeTexts.push_back(
      MakeHolding(parts.panel, "CoinVolume", "shop_coin", 0, VolumeText::Type::Coin));
  shop.totalItemVolumeTexts.push_back(
      MakeHolding(parts.panel, "ItemVolume", "shop_item", 220, VolumeText::Type::Item));

  MakeSection(parts.panel, "BingoCoin", "shop_section_bingo_coin", 360);
  const ProductId packs[] = {ProductId::Ticket_1, ProductId::Ticket_2, ProductId::Ticket_3,
                             ProductId::Ticket_4};
  for (int i = 0; i < 4; ++i) {
    const engine::Vector2 position{i % 2 == 0 ? -160.0f : 160.0f,
                                   260.0f - 140.0f * static_cast<float>(i / 2)};
    shop.shopProducts.push_back(&MakeProductButton(parts.panel, packs[i], position, 300));
  }
  MakeSection(parts.panel, "Item", "shop_section_item", -60);
  const ProductId items[] = {ProductId::Item_1, ProductId::Item_2, ProductId::Item_3};
  for (int i = 0; i < 3; ++i) {
    shop.shopProducts.push_back(&MakeProductButton(
        parts.panel, items[i], {-210.0f + 210.0f * static_cast<float>(i), -160.0f}, 200));
  }
  MakeSection(parts.panel, "Coin", "shop_section_coin", -270);
  for (int i = 0; i < 4; ++i) {
    shop.coinShopProducts.push_back(
        &MakeExchangeButton(parts.panel, i, {-240.0f + 160.0f * static_cast<float>(i), -360.0f}));
  }
  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -500}, SceneBuilding::kButtonSize));
  shop.SwitchButtonEnable(false);
  return shop;
}

void ShopDialog::ShopOpen(int type) {
  SetPossessionText();
  InitializeProductButtons();
  // Sale bundles are not sold in this shop yet, so no opening is moved to a sale section.
  static_cast<void>(type);
  Open();
}

void ShopDialog::InitializeDialog() {
  SetPossessionText();
  InitializeProductButtons();
}

void ShopDialog::InitializeShop(const ProductList& products, ProductClick onClickProduct,
                                ExchangeClick onClickExchange) {
  productInfoList = products;
  onClickProductButton = std::move(onClickProduct);
  onClickCoinExchangeButton = std::move(onClickExchange);
  InitializeProductButtons();
}

void ShopDialog::InitializeProductButtons() {
  for (const ProductEntry& entry : productInfoList) {
    if (!entry.product || !entry.row) continue;
    try {
      const ProductId id = ProductIdExtensions::ToProductIdEnum(entry.row->product_id.value_or(""));
      for (const auto& button : shopProducts) {
        PurchaseShopProduct* live = button.Get();
        if (live && live->GetProductId() == id) {
          live->Initialize(entry.product, *entry.row, onClickProductButton);
          break;
        }
      }
    } catch (const std::exception& error) {
      engine::Log::Error(std::string(error.what()) + " (" + entry.row->product_id.value_or("") +
                         ")");
    }
  }
  const auto& rows = GameData::MstCoinExchangeList();
  for (std::size_t i = 0; i < coinShopProducts.size(); ++i) {
    CoinShopProduct* button = coinShopProducts[i].Get();
    if (!button) continue;
    const bool hasRow = rows && i < rows->size() && (*rows)[i];
    button->GetGameObject().SetActive(hasRow);
    if (hasRow) button->Initialize((*rows)[i], onClickCoinExchangeButton);
  }
}

void ShopDialog::SwitchButtonEnable(bool enable) {
  for (const auto& button : shopProducts) {
    if (PurchaseShopProduct* live = button.Get()) live->SwichEnableButton(enable);
  }
}

void ShopDialog::SetPossessionText() {
  const auto& user = GameData::UserDto();
  if (!user) return;
  SetAll(totalTicketVolumeTexts, user->GetTotalTicket());
  SetAll(totalCoinVolumeTexts, user->coin);
  SetAll(totalItemVolumeTexts, TotalItems(*user));
}

void ShopDialog::UpdateCoinNumber() {
  if (const auto& user = GameData::UserDto()) SetAll(totalCoinVolumeTexts, user->coin);
}

void ShopDialog::UpdateTicketNumber() {
  if (const auto& user = GameData::UserDto())
    CountAll(totalTicketVolumeTexts, user->GetTotalTicket());
}

void ShopDialog::UpdateItemNumber() {
  if (const auto& user = GameData::UserDto()) CountAll(totalItemVolumeTexts, TotalItems(*user));
}

}  // namespace Orvessa::Shop
