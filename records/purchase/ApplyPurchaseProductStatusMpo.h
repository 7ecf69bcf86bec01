#pragma once
// The server's answer to applying a store purchase.

#include "records/item/ItemConfig.h"
#include "records/purchase/PurchaseProductStatusMpo.h"

namespace QV4::Purchase::Mpo {

// Reply of ApplyPurchaseProduct: the product status (keys 0 to 8), whether the server has
// processed the purchase, and the items it gave. Only IsProcessPurchaseResult decides whether
// the store purchase is confirmed; the gained items are kept whatever it says.
class ApplyPurchaseProductStatusMpo : public PurchaseProductStatusMpo,
                                      public virtual IApplyPurchaseProductStatus {
  bool m_IsProcessPurchaseResult = false;
  Items m_gacha_total_getItem = Orvessa::ItemConfig::ZeroPerItem();

public:
  // Not overridable, unlike every other member.
  bool IsProcessPurchaseResult() const final { return m_IsProcessPurchaseResult; }
  void SetIsProcessPurchaseResult(bool value) final { m_IsProcessPurchaseResult = value; }
  const Items& GetGachaTotalGetItem() const override { return m_gacha_total_getItem; }
  void SetGachaTotalGetItem(Items value) override { m_gacha_total_getItem = std::move(value); }

  // The gained items as exactly one count per item kind, whatever the server sent: a nil,
  // short or long array never turns a processed purchase into a failure, so missing kinds
  // count 0 and entries beyond the item table are dropped.
  std::vector<std::int32_t> GainedItems() const;

  // Keys 0 to 8 as the base declares them, through the overridable writers; the processed flag
  // is read and set directly, the gained items through their writer.
  static constexpr auto kSchema = wire::ExtendedSchema<ApplyPurchaseProductStatusMpo, 11>(
      PurchaseProductStatusMpo::kSchema,
      wire::Field<&ApplyPurchaseProductStatusMpo::m_IsProcessPurchaseResult>(
          9, "IsProcessPurchaseResult"),
      wire::Property<&ApplyPurchaseProductStatusMpo::m_gacha_total_getItem,
                     &ApplyPurchaseProductStatusMpo::GetGachaTotalGetItem,
                     &ApplyPurchaseProductStatusMpo::SetGachaTotalGetItem>(10,
                                                                           "gacha_total_getItem"));
};

}  // namespace QV4::Purchase::Mpo
