/*
 * Copies a product or a verified receipt into the status record through virtual writers, so
 * overrides in a derived record see each value. Both receipt overloads hand the common members to
 * one helper, and the subscription one then adds its own three.
 */
#include "records/purchase/PurchaseProductStatusMpo.h"

namespace QV4::Purchase::Mpo {

void PurchaseProductStatusMpo::Set(const IProductInfo& productInfo) {
  SetId(productInfo.GetId());
  SetProductId(productInfo.GetProductId());
  SetProductType(productInfo.GetProductType());
  SetVolume(productInfo.GetVolume());
}

void PurchaseProductStatusMpo::SetReceiptMembers(const Receipt::IServerReceipt& receipt) {
  SetPayload(receipt.GetPayload());
  SetConfig(receipt.GetConfig());
  SetIsVerifyReceiptResult(receipt.IsVerifyReceiptResult());
  SetPurchaseCode(receipt.GetPurchaseCode());
  SetIsTester(receipt.IsTester());
  SetTransactionId(receipt.GetTransactionId());
  SetReceipt(receipt.GetReceipt());
}

// The original transaction id and the start and expiry times stay as they were, so a record filled
// from a subscription before keeps that period.
void PurchaseProductStatusMpo::Set(
    const Receipt::Consumable::IServerReceiptConsumable& serverReceiptConsumable) {
  SetReceiptMembers(serverReceiptConsumable);
}

void PurchaseProductStatusMpo::Set(
    const Receipt::Subscription::IServerReceiptSubscription& serverReceiptSubscription) {
  SetReceiptMembers(serverReceiptSubscription);
  SetOriginalTransactionId(serverReceiptSubscription.GetOriginalTransactionId());
  SetStartTimeMillis(serverReceiptSubscription.GetStartTimeMillis());
  SetExpiryTimeMillis(serverReceiptSubscription.GetExpiryTimeMillis());
}

}  // namespace QV4::Purchase::Mpo
