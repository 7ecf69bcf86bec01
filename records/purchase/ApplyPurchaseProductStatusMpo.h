#pragma once
// The server's answer to applying a store purchase.

#include "records/item/ItemConfig.h"
#include "records/purchase/PurchaseProductStatusMpo.h"

namespace QV4::Purchase::Mpo {

// Reply of ApplyPurchaseProduct: the product status (keys 0 to 8), whether the server has
// processed the purchase, and the items it gave. Only IsProcessPurchaseResult decides whether
// the store purchase is confirmed; the gained items are kept whatever it says.
class ApplyPurchaseProductStatusMpo final : public PurchaseProductStatusMpo,
                                            public virtual IApplyPurchaseProductStatus {
  bool m_IsProcessPurchaseResult = false;
  Items m_gacha_total_getItem = Orvessa::ItemConfig::ZeroPerItem();

 public:
  bool IsProcessPurchaseResult() const override { return m_IsProcessPurchaseResult; }
  void SetIsProcessPurchaseResult(bool value) override { m_IsProcessPurchaseResult = value; }
  const Items& GetGachaTotalGetItem() const override { return m_gacha_total_getItem; }
  void SetGachaTotalGetItem(Items value) override { m_gacha_total_getItem = std::move(value); }

  // The gained items as exactly one count per item kind, whatever the server sent: a nil,
  // short or long array never turns a processed purchase into a failure, so missing kinds
  // count 0 and entries beyond the item table are dropped.
  std::vector<std::int32_t> GainedItems() const;

  static constexpr auto kSchema = wire::Schema<11>(
      wire::Field<&ApplyPurchaseProductStatusMpo::m_id>(0, "id"),
      wire::Field<&ApplyPurchaseProductStatusMpo::m_product_id>(1, "product_id"),
      wire::Field<&ApplyPurchaseProductStatusMpo::m_product_type>(2, "product_type"),
      wire::Field<&ApplyPurchaseProductStatusMpo::m_volume>(3, "volume"),
      wire::Field<&ApplyPurchaseProductStatusMpo::m_IsVerifyReceiptResult>(4, "IsVerifyReceiptResult"),
      wire::Field<&ApplyPurchaseProductStatusMpo::m_PurchaseCode>(5, "PurchaseCode"),
      wire::Field<&ApplyPurchaseProductStatusMpo::m_IsTester>(6, "IsTester"),
      wire::Field<&ApplyPurchaseProductStatusMpo::m_StartTimeMillis>(7, "StartTimeMillis"),
      wire::Field<&ApplyPurchaseProductStatusMpo::m_ExpiryTimeMillis>(8, "ExpiryTimeMillis"),
      wire::Field<&ApplyPurchaseProductStatusMpo::m_IsProcessPurchaseResult>(9, "IsProcessPurchaseResult"),
      wire::Field<&ApplyPurchaseProductStatusMpo::m_gacha_total_getItem>(10, "gacha_total_getItem"));
};

}  // namespace QV4::Purchase::Mpo
