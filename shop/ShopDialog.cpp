#include "shop/ShopDialog.h"

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/controls/ScrollSets.h"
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

// The list's sections stand side by side, each one page of the list's width.
constexpr float kPageWidth = 640;
constexpr float kPageHeight = 620;

engine::GameObject& MakeSection(engine::GameObject& content, const std::string& name,
                                const std::string& key, int index) {
  using engine::RectLayout;
  engine::GameObject& section =
      SceneBuilding::MakeElement(content, name,
                                 {{0, 0.5f},
                                  {0, 0.5f},
                                  {0, 0.5f},
                                  {kPageWidth * static_cast<float>(index), 0},
                                  {kPageWidth, kPageHeight}});
  SceneBuilding::MakeLabel(section, "Header", RectLayout::Centred({0, 270}, {600, 50}),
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

  // The horizontal list of sections, its content's pivot on its left edge.
  engine::GameObject& view = SceneBuilding::MakeElement(
      parts.panel, "ScrollView", RectLayout::Centred({0, -20}, {kPageWidth, kPageHeight}));
  SceneBuilding::AddImage(view, SceneBuilding::Palette::Panel);
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.SetHorizontal(true);
  scroll.SetVertical(false);
  engine::GameObject& content = SceneBuilding::MakeElement(
      view, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kPageWidth * 3, 0}});
  scroll.SetContent(engine::RectTransform::Of(content));
  shop.scrollRect = &scroll;

  engine::GameObject& bingoCoin = MakeSection(content, "BingoCoin", "shop_section_bingo_coin", 0);
  const ProductId packs[] = {ProductId::Ticket_1, ProductId::Ticket_2, ProductId::Ticket_3,
                             ProductId::Ticket_4};
  for (int i = 0; i < 4; ++i) {
    const engine::Vector2 position{i % 2 == 0 ? -160.0f : 160.0f,
                                   140.0f - 170.0f * static_cast<float>(i / 2)};
    shop.shopProducts.push_back(&MakeProductButton(bingoCoin, packs[i], position, 300));
  }
  engine::GameObject& item = MakeSection(content, "Item", "shop_section_item", 1);
  const ProductId items[] = {ProductId::Item_1, ProductId::Item_2, ProductId::Item_3};
  for (int i = 0; i < 3; ++i) {
    shop.shopProducts.push_back(
        &MakeProductButton(item, items[i], {-210.0f + 210.0f * static_cast<float>(i), 60.0f}, 200));
  }
  engine::GameObject& coin = MakeSection(content, "Coin", "shop_section_coin", 2);
  for (int i = 0; i < 4; ++i) {
    shop.coinShopProducts.push_back(
        &MakeExchangeButton(coin, i, {-240.0f + 160.0f * static_cast<float>(i), 60.0f}));
  }
  shop.bingoCoin = &bingoCoin;
  shop.item = &item;
  shop.coin = &coin;

  // A tab for each section.
  const std::pair<const char*, ShopFocusType> tabs[] = {{"BingoCoinTab", ShopFocusType::Ticket},
                                                        {"ItemTab", ShopFocusType::Item},
                                                        {"CoinTab", ShopFocusType::Coin}};
  const char* tabKeys[] = {"shop_section_bingo_coin", "shop_section_item", "shop_section_coin"};
  for (int i = 0; i < 3; ++i) {
    const ShopFocusType type = tabs[i].second;
    const engine::Ref<ShopDialog> self(shop);
    SceneBuilding::MakeButton(
        parts.panel, tabs[i].first,
        RectLayout::Centred({-215.0f + 215.0f * static_cast<float>(i), 340}, {205, 64}),
        {.key = tabKeys[i],
         .color = SceneBuilding::Palette::Link,
         .fontSize = SceneBuilding::Palette::Type::Small,
         .onClick = [self, type] {
           if (ShopDialog* live = self.Get()) live->TapHeader(static_cast<int>(type));
         }});
  }
  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -500}, SceneBuilding::kButtonSize));
  shop.SwitchButtonEnable(false);
  return shop;
}

void ShopDialog::ShopOpen(int type) {
  SetPossessionText();
  InitializeProductButtons();
  // Sale bundles are not sold in this shop yet, so no opening is moved to a sale section.
  Open();
  Focus(static_cast<ShopFocusType>(type));
}

void ShopDialog::Focus(ShopFocusType shopFocusType) {
  engine::ScrollRect* list = scrollRect.Get();
  if (!list) return;
  const auto target = [this, shopFocusType]() -> engine::GameObject* {
    switch (shopFocusType) {
      case ShopFocusType::Ticket:
        return bingoCoin.Get();
      case ShopFocusType::Item:
        return item.Get();
      case ShopFocusType::Coin:
        return coin.Get();
      case ShopFocusType::Sale:
        return sale.Get();
    }
    return nullptr;
  }();
  if (!target) {
    engine::Log::Warning("ShopDialog.Focus: no section for " +
                         std::to_string(static_cast<int>(shopFocusType)));
    return;
  }
  if (shopFocusType == ShopFocusType::Sale) {
    HorizontalScrollSet::LeftSideSet(*list, *target);
  } else {
    HorizontalScrollSet::ScrollToCentering(*list, *target);
  }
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
