/*
 * Shows how full the player's bank is and sells its contents through one buy button. Open
 * refreshes the jar, meter and text from the account data, then binds the button to the PiggyBank
 * product from the list that Initialize stored, and only then shows the dialog. IsFull is the
 * single test behind the jar's look, the explanation and the button, so they cannot contradict
 * each other. The figures are read at refresh, so a change in the bank while the pop-up is open
 * needs another SetPiggyBankStatus call.
 */
#include "shop/piggybank/PiggyBankDialog.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/localization/Localization.h"
#include "foundation/scenes/SceneBuilding.h"
#include "shop/ProductWalk.h"

namespace Orvessa::Shop {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectLayout;
namespace Palette = SceneBuilding::Palette;

constexpr Color kMeterBack{0.85f, 0.80f, 0.70f, 1.0f};
constexpr Color kMeterFill{0.95f, 0.70f, 0.15f, 1.0f};
constexpr Color kFullJar{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color kEmptyJar{0.80f, 0.62f, 0.62f, 1.0f};
// The only colour here with an alpha below 1, so the button stays visible under the cover.
constexpr Color kCover{0.35f, 0.35f, 0.35f, 0.6f};

// The jar's picture: the full and the not-yet-full look, one shown at a time.
GameObject& MakeJar(GameObject& panel, const std::string& name, const Color& color,
                    const std::string& key) {
  // Both jars take this same rectangle, so they would lie on top of each other if both were
  // active.
  GameObject& jar =
      SceneBuilding::MakeElement(panel, name, RectLayout::Centred({0, 180}, {260, 220}));
  SceneBuilding::AddImage(jar, color);
  SceneBuilding::MakeLabel(jar, "Caption", RectLayout::Stretch(),
                           {.key = key, .fontSize = Palette::Type::Prominent});
  return jar;
}

}  // namespace

PiggyBankDialog& PiggyBankDialog::Build(GameObject& canvas) {
  auto parts = SceneBuilding::MakeDialog(canvas, "PiggyBankDialog", DialogAnimation::A, {620, 860});
  SceneBuilding::AddTitle(parts, "piggy_bank_title");
  auto& bank = SceneBuilding::AddWrapper<PiggyBankDialog>(parts);
  bank.on = &MakeJar(parts.panel, "On", kFullJar, "home_piggy_bank");
  bank.off = &MakeJar(parts.panel, "Off", kEmptyJar, "home_piggy_bank");

  GameObject& meterBack =
      SceneBuilding::MakeElement(parts.panel, "MeterBack", RectLayout::Centred({0, 20}, {500, 50}));
  SceneBuilding::AddImage(meterBack, kMeterBack);
  // The fill stretches over the whole back, so its fill amount is the share of the back it covers:
  // 0.3 colours three tenths of the width.
  GameObject& meterFill = SceneBuilding::MakeElement(meterBack, "Meter", RectLayout::Stretch());
  engine::Image& meter = SceneBuilding::AddImage(meterFill, kMeterFill);
  meter.SetType(engine::Image::Type::Filled);
  meter.SetFillMethod(engine::Image::FillMethod::Horizontal);
  bank.meter = &meter;
  bank.meterText = &SceneBuilding::MakeLabel(meterBack, "MeterText", RectLayout::Stretch(),
                                             {.text = "0 / 0", .fontSize = Palette::Type::Body});
  bank.descriptionText = &SceneBuilding::MakeLabel(
      parts.panel, "Description", RectLayout::Centred({0, -70}, {540, 100}),
      {.text = "", .fontSize = Palette::Type::Body, .wrap = true});  // filled when opened

  GameObject& slot = SceneBuilding::MakeElement(parts.panel, "Product",
                                                RectLayout::Centred({0, -200}, {440, 130}));
  auto& product = slot.AddComponent<PurchaseShopSingleProduct>();
  // SetProductInfo finds the product for this button by this id, so it must be set before the
  // first binding.
  product.productId = ProductId::PiggyBank;
  product.purchasePlaceType = PurchasePlaceType::Dialog;
  product.volumeText = &SceneBuilding::MakeLabel(
      slot, "Volume", RectLayout::Centred({0, 45}, {440, 40}), {.fontSize = Palette::Type::Body});
  engine::Button& buy = SceneBuilding::MakeButton(
      slot, "BuyButton", RectLayout::Centred({0, -20}, SceneBuilding::kWideButtonSize),
      {.caption = "-", .onClick = SceneBuilding::Bind(product, &PurchaseShopProduct::OnClick)});
  product.purchaseButton = &buy;
  product.priceText = &SceneBuilding::CaptionOf(buy);
  bank.shopProduct = &product;
  // The cover is a child of the button and stretches over it, so it follows the button's place and
  // size.
  GameObject& cover =
      SceneBuilding::MakeElement(buy.GetGameObject(), "Filter", RectLayout::Stretch());
  SceneBuilding::AddImage(cover, kCover);
  bank.filter = &cover;
  SceneBuilding::MakeCloseButton(parts, RectLayout::Centred({0, -355}, {200, 70}));
  // This works through the cover and product references, so it has to come after both are set.
  bank.SwitchButton(false);
  return bank;
}

bool PiggyBankDialog::IsFull() {
  const int limit = GameData::BankLimit();
  // Without the check on the limit, an empty jar with a limit of 0 would pass as full, since 0 >=
  // 0, and unlock the button.
  return limit > 0 && GameData::UserDto()->bank_volume >= limit;
}

float PiggyBankDialog::Fill() {
  const int limit = GameData::BankLimit();
  if (limit <= 0) return 0.0f;
  // Both sides are converted first, because whole-number division would give 0 for any part-filled
  // jar; 150 of 500 gives 0.3.
  return static_cast<float>(GameData::UserDto()->bank_volume) / static_cast<float>(limit);
}

void PiggyBankDialog::Open() {
  engine::Log::Info("PiggyBankDialog.Open: " + std::to_string(GameData::UserDto()->bank_volume) +
                    " / " + std::to_string(GameData::BankLimit()));
  // The contents are refreshed before the base class opens the dialog, so it does not appear with
  // the figures of its last opening.
  SetPiggyBankStatus();
  SetProductInfo();
  DialogWrapper::Open();
}

void PiggyBankDialog::SetPiggyBankStatus() {
  // Taken once and used for everything below, so the jar, text and button agree.
  const bool isFull = IsFull();
  if (engine::Image* image = meter.Get()) {
    image->SetFillAmount(0.0f);
    image->SetFillAmount(Fill());
  }
  if (engine::Label* label = meterText.Get()) {
    label->SetText(std::to_string(GameData::UserDto()->bank_volume) + " / " +
                   std::to_string(GameData::BankLimit()));
  }
  // Exactly one of the two jars is active after these two lines.
  engine::SetActive(on, isFull);
  engine::SetActive(off, !isFull);
  if (engine::Label* label = descriptionText.Get())
    label->SetText(Localization::GetText(isFull ? "piggy_bank_2" : "piggy_bank_1"));
  SwitchButton(isFull);
}

// The cover and the button always move in opposite directions: enabling the button hides the
// cover. Change them only through here, or a usable button could lie under the cover.
void PiggyBankDialog::SwitchButton(bool enable) {
  engine::SetActive(filter, !enable);
  if (PurchaseShopProduct* button = shopProduct.Get()) button->SwichEnableButton(enable);
}

void PiggyBankDialog::SetProductInfo() {
  PurchaseShopProduct* button = shopProduct.Get();
  if (!button) return;
  ForEachProduct(productInfoList, "PiggyBankDialog.SetProductInfo",
                 [&](ProductId id, const ProductEntry& entry) {
                   // This leaves only the callback for the current product; it does not end the
                   // walk by itself.
                   if (id != button->GetProductId()) return;
                   // The button shows the limit's worth; the shop's own row stays as sent.
                   ProductDto shown = *entry.row;
                   // The buyer sees the full jar's worth: with a limit of 500 the button shows
                   // 500, whatever volume the shop row carries. Writing to entry.row instead of
                   // the copy would change the row for its other readers.
                   shown.volume = GameData::BankLimit();
                   button->Initialize(entry.product, shown, onClickProductButton);
                 });
}

// Nothing is bound here; the button takes the new list and callback at the next SetProductInfo,
// which Open calls each time.
void PiggyBankDialog::Initialize(const ProductList& products, ProductClick onClick) {
  productInfoList = products;
  onClickProductButton = std::move(onClick);
}

}  // namespace Orvessa::Shop
