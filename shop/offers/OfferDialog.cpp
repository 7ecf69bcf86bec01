/*
 * Assembles one bundle's pop-up from scene elements: a titled panel, a PurchaseShopSaleProduct row
 * with its labels and buy button, and a close button. The texts start as placeholders and the
 * button starts disabled; the row fills them when its Initialize runs with a store product. The
 * row holds the product id, so GetProductId asks the row and the dialog keeps no copy that could
 * disagree.
 */
#include "shop/offers/OfferDialog.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/scenes/SceneBuilding.h"
#include "shop/offers/PurchaseShopSaleProduct.h"

namespace Orvessa::Shop {
namespace {

using engine::RectLayout;
namespace Palette = SceneBuilding::Palette;

std::string TitleKey(ProductId productId) {
  switch (productId) {
    case ProductId::Starterbundle:
      return "offer_starterbundle";
    case ProductId::Specialbundle:
      return "offer_specialbundle";
    case ProductId::RookieBundle:
      return "offer_rookiebundle";
    // Any product without a case of its own gets this title, so a new bundle needs a case here.
    default:
      return "offer_stage3bundle";
  }
}

// One line of what the bundle holds: its caption on the left, the amount on the right.
engine::Ref<engine::Label> MakeContent(engine::GameObject& panel, const std::string& name,
                                       const std::string& key, float y) {
  SceneBuilding::MakeLabel(panel, name + "Caption", RectLayout::Centred({-110, y}, {300, 50}),
                           {.key = key, .fontSize = Palette::Type::Body});
  // Only the amount label is returned, because the caption is fixed by its key while the row
  // rewrites the amount.
  return &SceneBuilding::MakeLabel(panel, name, RectLayout::Centred({170, y}, {200, 50}),
                                   {.text = "-", .fontSize = Palette::Type::Message});
}

}  // namespace

OfferDialog& OfferDialog::Build(engine::GameObject& canvas, ProductId productId) {
  // The object is named after the part of the id behind its last dot: "a.b.c" gives
  // "OfferDialog_c". Without a dot, rfind gives npos, and npos + 1 wraps to 0, so the whole id is
  // used.
  const std::string name = std::string(ProductIdExtensions::ToId(productId));
  auto parts = SceneBuilding::MakeDialog(canvas, "OfferDialog_" + name.substr(name.rfind('.') + 1),
                                         DialogAnimation::A, {620, 820});
  SceneBuilding::AddTitle(parts, TitleKey(productId));
  auto& offer = SceneBuilding::AddWrapper<OfferDialog>(parts);
  engine::GameObject& rowObject =
      SceneBuilding::MakeElement(parts.panel, "SaleProduct", RectLayout::Stretch());
  auto& row = rowObject.AddComponent<PurchaseShopSaleProduct>();
  row.productId = productId;
  row.purchasePlaceType = PurchasePlaceType::Dialog;
  row.isOfferDialog = true;
  row.ticketVolumeText = MakeContent(rowObject, "TicketVolume", "offer_bingo_coins", 240);
  row.itemVolumeText = MakeContent(rowObject, "ItemVolume", "offer_items", 170);
  row.daubText = MakeContent(rowObject, "DaubTime", "offer_daub_alert", 100);
  row.itemTimeText = MakeContent(rowObject, "ItemTime", "offer_unlimited_item", 30);
  row.ticketTimeText = MakeContent(rowObject, "TicketTime", "offer_unlimited_ticket", -40);
  // The limit text is a child of this element, so when the row hides saleObj the countdown goes
  // with it.
  engine::GameObject& sale =
      SceneBuilding::MakeElement(rowObject, "Sale", RectLayout::Centred({0, -120}, {560, 60}));
  row.purchaseLimitText = &SceneBuilding::MakeLabel(
      sale, "LimitText", RectLayout::Stretch(), {.text = "", .fontSize = Palette::Type::Message});
  row.saleObj = &sale;
  engine::Button& buy = SceneBuilding::MakeButton(
      rowObject, "BuyButton", RectLayout::Centred({0, -220}, SceneBuilding::kWideButtonSize),
      {.caption = "-", .onClick = SceneBuilding::Bind(row, &PurchaseShopProduct::OnClick)});
  row.purchaseButton = &buy;
  // The price is written into the button's own caption, replacing the "-".
  row.priceText = &SceneBuilding::CaptionOf(buy);
  buy.SetEnabled(false);  // until the store is ready
  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -335}, {200, 70}));
  offer.shopProduct = &row;
  return offer;
}

std::optional<ProductId> OfferDialog::GetProductId() const {
  if (const PurchaseShopSaleProduct* row = shopProduct.Get()) return row->GetProductId();
  return std::nullopt;
}

}  // namespace Orvessa::Shop
