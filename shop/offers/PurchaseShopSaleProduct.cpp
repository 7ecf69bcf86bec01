/*
 * Fills a bundle's buy row from two sources: the sale row in the home data gives the contents, and
 * SaleState tells whether the bundle can be bought. Initialize writes the contents once per
 * binding, while UpdateSaleLeftTime keeps the countdown and badge current between bindings. Both
 * write through Write, which skips a label the scene does not have.
 */
#include "shop/offers/PurchaseShopSaleProduct.h"

#include <string>
#include <utility>

#include "engine/ui/Label.h"
#include "foundation/data/GameData.h"
#include "foundation/widgets/TimeFormatter.h"

namespace Orvessa {
namespace {

void Write(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* live = label.Get()) live->SetText(text);
}

std::string Hours(std::int32_t hours) { return std::to_string(hours) + "h"; }
std::string Times(std::int32_t volume) { return "x" + std::to_string(volume); }

}  // namespace

void PurchaseShopSaleProduct::Initialize(platform::StoreProductRef storeProduct,
                                         const ProductDto& productDto, ProductClick click) {
  PurchaseShopProduct::Initialize(std::move(storeProduct), productDto, std::move(click));
  const SaleItemDto* sale = nullptr;
  if (const auto& rows = GameData::MstSaleItemDtoList()) {
    for (const auto& row : *rows) {
      if (row && row->product_id == productDto.product_id) {
        sale = row.get();
        break;
      }
    }
  }
  const Shop::SalePurchaseLimitData limits = Shop::SaleState::GetSalePurchaseLimitData(productId);
  // The badge is set before the early return, so a bundle that can no longer be bought still hides
  // it; the content texts then keep what they last showed.
  if (engine::GameObject* badge = saleObj.Get()) badge->SetActive(limits.CanPurchase);
  if (!limits.CanPurchase || !sale) return;
  // Paid and free amounts are shown as one sum: 100 and 20 read "x120".
  Write(ticketVolumeText, Times(sale->ticket + sale->free_ticket));
  Write(itemVolumeText, Times(sale->item + sale->free_item));
  Write(ticketTimeText, Hours(sale->unlimited_ticket_time));
  Write(daubText, Hours(sale->daub_alert_time));
  Write(itemTimeText, Hours(sale->unlimited_item_time));
  // With one of three bought this reads "1/3". The other bundles leave the label to their
  // countdown.
  if (productId == ProductId::Starterbundle)
    Write(purchaseLimitText,
          std::to_string(limits.PurchasedCount) + "/" + std::to_string(sale->limit));
}

// This writes the same label as the starter bundle's count, so a call for that bundle would
// overwrite the count.
void PurchaseShopSaleProduct::UpdateSaleLeftTime(const Shop::SalePurchaseLimitData& data) {
  if (engine::GameObject* badge = saleObj.Get()) badge->SetActive(data.CanPurchase);
  Write(purchaseLimitText, isOfferDialog ? TimeFormatter::SetEnglishFormat(data.LeftTime)
                                         : TimeFormatter::SetColonFormat(data.LeftTime));
}

}  // namespace Orvessa
