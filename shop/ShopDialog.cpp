/*
 * Builds the shop panel in code and keeps its counters, buy buttons and scroll position in step
 * with the account and the store. Build creates the widgets and records references to them, which
 * the other methods resolve again at each use, skipping those that are gone. InitializeShop stores
 * the product list and the two tap handlers; InitializeProductButtons then matches them to the
 * buttons, and runs again at each ShopOpen from the stored copies. Counters are read from
 * GameData, either set at once or counted up after a gain.
 */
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
#include "shop/offers/PurchaseShopSaleProduct.h"
#include "shop/offers/SaleState.h"

#include <numeric>
#include <string>

namespace Orvessa::Shop {
namespace {

// Given to UpdateVolume for both the ticket and the item counters, so that the two gains run for
// the same length of time.
constexpr float kCountUpSeconds = 0.5f;

// Adds up the amounts of the separate items, since the shop shows a single figure for them:
// holdings of 3, 0 and 2 give 5, and an empty list gives 0. The list is held in a variable so that
// begin and end belong to the same container.
int TotalItems(const UserDto& user) {
  const auto items = user.GetTotalItems();
  return std::accumulate(items.begin(), items.end(), 0);
}

// Writes the figure at once, for counters that should be right from the moment they are seen. A
// reference that no longer resolves is skipped, and the remaining counters are still updated.
void SetAll(const std::vector<engine::Ref<VolumeText>>& texts, int volume) {
  for (const auto& text : texts) {
    if (VolumeText* live = text.Get()) live->Set(volume);
  }
}

// Same walk as SetAll, but hands over a duration so that the figure runs to its new value, for use
// after a gain while the panel is open.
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
  // The counter sits on its label's own object and writes through `text`. Build files the returned
  // reference in the vector for its kind of holding, which is how SetAll and CountAll reach it.
  VolumeText& volume = label.GetGameObject().AddComponent<VolumeText>();
  volume.type = type;
  volume.text = &label;
  return &volume;
}

// The list's sections stand side by side, each one page of the list's width.
constexpr float kPageWidth = 640;
// The scroll view is built with these same two sizes, so exactly one section fills it. Changing
// the width also moves the sections and resizes the content, as both are derived from it.
constexpr float kPageHeight = 620;

// Anchors and pivot lie on the content's left edge, so the offset is simply the page width times
// `index`: section 0 starts at 0 and section 3 at 1920. Indexes must be distinct and below 4,
// because the content is four pages wide.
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
  // The numeric id makes the object names unique within the panel, and the button adds "Buy" in
  // front. Renumbering the enum therefore renames these objects.
  const std::string name = "Product" + std::to_string(static_cast<int>(id));
  engine::GameObject& slot =
      SceneBuilding::MakeElement(panel, name, RectLayout::Centred(position, {width, 130}));
  auto& product = slot.AddComponent<PurchaseShopSingleProduct>();
  product.productId = id;
  product.purchasePlaceType = PurchasePlaceType::PlusButton;
  product.volumeText =
      &SceneBuilding::MakeLabel(slot, "Volume", RectLayout::Centred({0, 40}, {width, 44}),
                                {.fontSize = SceneBuilding::Palette::Type::Body});
  // The caption starts as a dash because no price is known yet. `priceText` below points at this
  // same caption, so the price given by the store replaces the dash inside the button.
  engine::Button& button = SceneBuilding::MakeButton(
      slot, "Buy" + name, RectLayout::Centred({0, -22}, {width - 40, 74}),
      {.caption = "-", .onClick = SceneBuilding::Bind(product, &PurchaseShopProduct::OnClick)});
  product.purchaseButton = &button;
  product.priceText = &SceneBuilding::CaptionOf(button);
  return product;
}

// A limited bundle's row: its name, what it holds and its buy button, all under its sale
// object, which shows only while the bundle can be bought; below them the starter bundle's
// bought count or the other bundles' countdown.
PurchaseShopSaleProduct& MakeSaleRow(engine::GameObject& panel, ProductId id, const char* key,
                                     engine::Vector2 position) {
  using engine::RectLayout;
  namespace Palette = SceneBuilding::Palette;
  const std::string name = "Product" + std::to_string(static_cast<int>(id));
  engine::GameObject& slot =
      SceneBuilding::MakeElement(panel, name, RectLayout::Centred(position, {300, 250}));
  // The component sits on the slot and not on the `sale` child, so hiding `sale` takes the texts
  // and the button off the screen while the row's own object stays active and can show them again.
  auto& row = slot.AddComponent<PurchaseShopSaleProduct>();
  row.productId = id;
  row.purchasePlaceType = PurchasePlaceType::PlusButton;
  engine::GameObject& sale = SceneBuilding::MakeElement(slot, "Sale", RectLayout::Stretch());
  row.saleObj = &sale;
  SceneBuilding::MakeLabel(sale, "Name", RectLayout::Centred({0, 100}, {300, 40}),
                           {.key = key, .fontSize = Palette::Type::Body});
  row.ticketVolumeText =
      &SceneBuilding::MakeLabel(sale, "TicketVolume", RectLayout::Centred({-75, 55}, {150, 40}),
                                {.text = "-", .fontSize = Palette::Type::Body});
  row.itemVolumeText =
      &SceneBuilding::MakeLabel(sale, "ItemVolume", RectLayout::Centred({75, 55}, {150, 40}),
                                {.text = "-", .fontSize = Palette::Type::Body});
  // Starts empty, unlike the two volumes with their dashes, so nothing appears on this line until
  // the row has a count or a countdown to write.
  row.purchaseLimitText =
      &SceneBuilding::MakeLabel(sale, "LimitText", RectLayout::Centred({0, 12}, {300, 36}),
                                {.text = "", .fontSize = Palette::Type::Small});
  engine::Button& button = SceneBuilding::MakeButton(
      sale, "Buy" + name, RectLayout::Centred({0, -50}, {260, 74}),
      {.caption = "-", .onClick = SceneBuilding::Bind(row, &PurchaseShopProduct::OnClick)});
  row.purchaseButton = &button;
  row.priceText = &SceneBuilding::CaptionOf(button);
  return row;
}

// `index` counts from zero while the object names count from one, so index 0 builds "Exchange1"
// with "ExchangeButton1". No exchange row is tied to the button here; InitializeProductButtons
// pairs them later by position.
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

// Creates the whole panel in one pass: holdings, scroll list, four sections, tabs and close
// button. The order in which buttons are pushed matters for the exchange buttons, which are later
// matched by index, but not for the products, which are matched by id.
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
  // Anchored to the view's left edge and stretched over its height, hence the zero height. The
  // width is that of four pages, 2560, and must grow if a section is added.
  engine::GameObject& content = SceneBuilding::MakeElement(
      view, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kPageWidth * 4, 0}});
  scroll.SetContent(engine::RectTransform::Of(content));
  shop.scrollRect = &scroll;

  engine::GameObject& sale = MakeSection(content, "Sale", "shop_section_sale", 0);
  // Table order is grid order: the first two bundles take the upper row from left to right, the
  // last two the lower one.
  const std::pair<ProductId, const char*> bundles[] = {
      {ProductId::Starterbundle, "offer_starterbundle"},
      {ProductId::RookieBundle, "offer_rookiebundle"},
      {ProductId::Specialbundle, "offer_specialbundle"},
      {ProductId::Stage3ClearBundle, "offer_stage3bundle"}};
  for (int i = 0; i < 4; ++i) {
    // The remainder picks the column and the integer quotient the row, so the division has to
    // happen before the cast. For i = 3 this gives x = 160 and y = 110 - 260 = -150. Rows are 250
    // high, which leaves a gap of 10 between them.
    const engine::Vector2 position{i % 2 == 0 ? -160.0f : 160.0f,
                                   110.0f - 260.0f * static_cast<float>(i / 2)};
    shop.shopProducts.push_back(&MakeSaleRow(sale, bundles[i].first, bundles[i].second, position));
  }
  engine::GameObject& bingoCoin = MakeSection(content, "BingoCoin", "shop_section_bingo_coin", 1);
  const ProductId packs[] = {ProductId::Ticket_1, ProductId::Ticket_2, ProductId::Ticket_3,
                             ProductId::Ticket_4};
  for (int i = 0; i < 4; ++i) {
    // Same two-column grid with a smaller step, since these slots are 130 high: i = 2 lands at x =
    // -160, y = 140 - 170 = -30.
    const engine::Vector2 position{i % 2 == 0 ? -160.0f : 160.0f,
                                   140.0f - 170.0f * static_cast<float>(i / 2)};
    shop.shopProducts.push_back(&MakeProductButton(bingoCoin, packs[i], position, 300));
  }
  engine::GameObject& item = MakeSection(content, "Item", "shop_section_item", 2);
  const ProductId items[] = {ProductId::Item_1, ProductId::Item_2, ProductId::Item_3};
  for (int i = 0; i < 3; ++i) {
    // Three slots in one line at x = -210, 0 and 210. At 200 wide each they reach 310 from the
    // centre, just inside the page's half width of 320.
    shop.shopProducts.push_back(
        &MakeProductButton(item, items[i], {-210.0f + 210.0f * static_cast<float>(i), 60.0f}, 200));
  }
  engine::GameObject& coin = MakeSection(content, "Coin", "shop_section_coin", 3);
  // The fourth slot's centre is at 240 and its edge at 315, so a fifth would not fit on the page.
  // InitializeProductButtons hides the slots that get no exchange row.
  for (int i = 0; i < 4; ++i) {
    shop.coinShopProducts.push_back(
        &MakeExchangeButton(coin, i, {-240.0f + 160.0f * static_cast<float>(i), 60.0f}));
  }
  shop.sale = &sale;
  shop.bingoCoin = &bingoCoin;
  shop.item = &item;
  shop.coin = &coin;

  // A tab for each section.
  struct Tab {
    const char* name;
    const char* key;
    ShopFocusType type;
  };
  // Each tab names its section type explicitly because the tabs follow the order of the pages,
  // which differs from the enum's values: the first tab is Sale, whose value is 3.
  const Tab tabs[] = {{"SaleTab", "shop_section_sale", ShopFocusType::Sale},
                      {"BingoCoinTab", "shop_section_bingo_coin", ShopFocusType::Ticket},
                      {"ItemTab", "shop_section_item", ShopFocusType::Item},
                      {"CoinTab", "shop_section_coin", ShopFocusType::Coin}};
  for (int i = 0; i < 4; ++i) {
    const ShopFocusType type = tabs[i].type;
    // The tap handler holds a reference and not a bare pointer, so a tap arriving after the dialog
    // is gone does nothing. `type` is copied because the table is local to this function.
    const engine::Ref<ShopDialog> self(shop);
    SceneBuilding::MakeButton(
        parts.panel, tabs[i].name,
        RectLayout::Centred({-240.0f + 160.0f * static_cast<float>(i), 340}, {152, 64}),
        {.key = tabs[i].key,
         .color = SceneBuilding::Palette::Link,
         .fontSize = SceneBuilding::Palette::Type::Small,
         .onClick = [self, type] {
           if (ShopDialog* live = self.Get()) live->TapHeader(static_cast<int>(type));
         }});
  }
  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -500}, SceneBuilding::kButtonSize));
  // Has to come after the sections are built, as it walks `shopProducts`, which is empty before
  // that.
  shop.SwitchButtonEnable(false);
  return shop;
}

// Refreshes the figures and buttons before the panel is shown, so that it does not appear with old
// ones. The section asked for may then be replaced: a request for Item (1) becomes Sale (3) while
// a bundle is available, whereas Coin (2) is kept.
void ShopDialog::ShopOpen(int type) {
  SetPossessionText();
  InitializeProductButtons();
  // While a bundle is on sale the shop opens on it, unless the coin exchange was asked for.
  if (type != static_cast<int>(ShopFocusType::Coin)) {
    // A failure in the sale check is only logged. `type` is then unchanged, and the shop still
    // opens on the section that was asked for.
    try {
      if (SaleState::AvailableSaleExist()) type = static_cast<int>(ShopFocusType::Sale);
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("ShopDialog.ShopOpen: ") + error.what());
    }
  }
  Open();
  Focus(static_cast<ShopFocusType>(type));
}

// Without a scroll list there is nothing to move, so it returns quietly; a missing section is
// logged as a warning and the list stays where it is.
void ShopDialog::Focus(ShopFocusType shopFocusType) {
  engine::ScrollRect* list = scrollRect.Get();
  if (!list) return;
  // Callers cast plain integers to the enum, so a value outside it can arrive here. It matches no
  // case and falls through to null, just like a section whose reference is empty.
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

// Keeps its own copies of the list and handlers, because the buttons are set up again at later
// openings without the caller. Calling it again replaces all three and passes the new ones on to
// the buttons.
void ShopDialog::InitializeShop(const ProductList& products, ProductClick onClickProduct,
                                ExchangeClick onClickExchange) {
  productInfoList = products;
  onClickProductButton = std::move(onClickProduct);
  onClickCoinExchangeButton = std::move(onClickExchange);
  InitializeProductButtons();
}

// Can run before the store has answered: the product list is then empty, the buy buttons keep
// their dashes, and only the exchange part has an effect.
void ShopDialog::InitializeProductButtons() {
  for (const ProductEntry& entry : productInfoList) {
    if (!entry.product || !entry.row) continue;
    // The catch lies inside the loop, so an entry whose id cannot be converted, or whose button
    // fails to initialize, is logged with its id and the remaining products are still set up.
    try {
      const ProductId id = ProductIdExtensions::ToProductIdEnum(entry.row->product_id.value_or(""));
      for (const auto& button : shopProducts) {
        PurchaseShopProduct* live = button.Get();
        // Only the first live button with this id receives the product. An entry with no matching
        // button is passed over without a message.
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
    // Rows and buttons are paired by position. With three rows and four buttons the last button is
    // hidden, and with no table at all they all are; rows beyond the last button are not shown. As
    // the active state is set on each run, a hidden button returns once its row exists.
    const bool hasRow = rows && i < rows->size() && (*rows)[i];
    button->GetGameObject().SetActive(hasRow);
    if (hasRow) button->Initialize((*rows)[i], onClickCoinExchangeButton);
  }
}

// Covers the store's products only. The coin exchange buttons are not in this list and keep their
// state.
void ShopDialog::SwitchButtonEnable(bool enable) {
  for (const auto& button : shopProducts) {
    if (PurchaseShopProduct* live = button.Get()) live->SwichEnableButton(enable);
  }
}

// With no account loaded the counters keep what they last showed instead of dropping to zero.
void ShopDialog::SetPossessionText() {
  const auto& user = GameData::UserDto();
  if (!user) return;
  SetAll(totalTicketVolumeTexts, user->GetTotalTicket());
  SetAll(totalCoinVolumeTexts, user->coin);
  SetAll(totalItemVolumeTexts, TotalItems(*user));
}

// Sets the coins at once, while the ticket and item updates below count up.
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
