/*
 * Writes a bundle's remaining time and shows or hides its badge from limits the caller has already
 * worked out, skipping absent scene objects.
 */
#include "shop/offers/SaleBundleLeftTimeView.h"

#include "engine/ui/Label.h"
#include "foundation/widgets/TimeFormatter.h"

namespace Orvessa::Shop {

void SaleBundleLeftTimeView::UpdateLeftTime(const SalePurchaseLimitData& data) {
  if (engine::Label* label = timerText.Get())
    label->SetText(TimeFormatter::SetEnglishFormat(data.LeftTime));
  if (engine::GameObject* badge = saleObj.Get()) badge->SetActive(data.CanPurchase);
}

}  // namespace Orvessa::Shop
