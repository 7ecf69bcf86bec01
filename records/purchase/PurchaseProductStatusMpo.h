#pragma once
// The server's purchase status records: the answer to applying a store purchase and the
// answer to a receipt status query.

#include "records/purchase/PurchaseInterfaces.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

namespace QV4::Purchase::Mpo {

// Reply of GetPurchaseProductStatus (a receipt status query that nothing in the client sends),
// and the shared part of ApplyPurchaseProductStatusMpo: the product (keys 0 to 3) and the
// server's check of the receipt (keys 4 to 8). No error element and no base record, so a
// maintenance answer cannot be told from it and its replies skip the maintenance test.
//
// Every member has an overridable reader and writer for the purchase framework's interfaces.
// Payload, Config, TransactionId, Receipt and OriginalTransactionId are store secrets and
// stay off the wire: no schema names them, so they are never written, read or rendered.
class PurchaseProductStatusMpo : public virtual IPurchaseProductStatus {
protected:
  // Declared first: the schema below points at them.
  std::int32_t m_Id = 0;
  Text m_product_id;
  std::int32_t m_product_type = 0;
  std::int32_t m_Volume = 0;
  Text m_Payload;
  Receipt::ConfigRef m_Config;
  bool m_IsVerifyReceiptResult = false;
  std::int32_t m_PurchaseCode = 0;
  bool m_IsTester = false;
  Text m_TransactionId;
  Text m_Receipt;
  Text m_OriginalTransactionId;
  std::int64_t m_StartTimeMillis = 0;
  std::int64_t m_ExpiryTimeMillis = 0;

public:
  std::int32_t GetId() const override { return m_Id; }
  void SetId(std::int32_t value) override { m_Id = value; }
  Text GetProductId() const override { return m_product_id; }
  void SetProductId(Text value) override { m_product_id = std::move(value); }
  std::int32_t GetProductType() const override { return m_product_type; }
  void SetProductType(std::int32_t value) override { m_product_type = value; }
  std::int32_t GetVolume() const override { return m_Volume; }
  void SetVolume(std::int32_t value) override { m_Volume = value; }
  Text GetPayload() const override { return m_Payload; }
  virtual void SetPayload(Text value) { m_Payload = std::move(value); }
  Receipt::ConfigRef GetConfig() const override { return m_Config; }
  virtual void SetConfig(Receipt::ConfigRef value) { m_Config = std::move(value); }
  bool IsVerifyReceiptResult() const override { return m_IsVerifyReceiptResult; }
  virtual void SetIsVerifyReceiptResult(bool value) { m_IsVerifyReceiptResult = value; }
  std::int32_t GetPurchaseCode() const override { return m_PurchaseCode; }
  virtual void SetPurchaseCode(std::int32_t value) { m_PurchaseCode = value; }
  bool IsTester() const override { return m_IsTester; }
  virtual void SetIsTester(bool value) { m_IsTester = value; }
  Text GetTransactionId() const override { return m_TransactionId; }
  virtual void SetTransactionId(Text value) { m_TransactionId = std::move(value); }
  Text GetReceipt() const override { return m_Receipt; }
  virtual void SetReceipt(Text value) { m_Receipt = std::move(value); }
  Text GetOriginalTransactionId() const override { return m_OriginalTransactionId; }
  virtual void SetOriginalTransactionId(Text value) { m_OriginalTransactionId = std::move(value); }
  std::int64_t GetStartTimeMillis() const override { return m_StartTimeMillis; }
  virtual void SetStartTimeMillis(std::int64_t value) { m_StartTimeMillis = value; }
  std::int64_t GetExpiryTimeMillis() const override { return m_ExpiryTimeMillis; }
  virtual void SetExpiryTimeMillis(std::int64_t value) { m_ExpiryTimeMillis = value; }

  // Each copies its source member by member, read through the source's interface and stored
  // through this record's writers; no other member changes.
  void Set(const IProductInfo& productInfo) override;
  void Set(const Receipt::Consumable::IServerReceiptConsumable& serverReceiptConsumable) override;
  void Set(
      const Receipt::Subscription::IServerReceiptSubscription& serverReceiptSubscription) override;

protected:
  using T = PurchaseProductStatusMpo;

public:
  // Decoding hands each value to the overridable writer above and encoding takes it from the
  // reader, so a derived record sees every decoded value.
  static constexpr auto kSchema = wire::Schema<9>(
      wire::Property<&T::m_Id, &T::GetId, &T::SetId>(0, "id"),
      wire::Property<&T::m_product_id, &T::GetProductId, &T::SetProductId>(1, "product_id"),
      wire::Property<&T::m_product_type, &T::GetProductType, &T::SetProductType>(2, "product_type"),
      wire::Property<&T::m_Volume, &T::GetVolume, &T::SetVolume>(3, "volume"),
      wire::Property<&T::m_IsVerifyReceiptResult, &T::IsVerifyReceiptResult,
                     &T::SetIsVerifyReceiptResult>(4, "IsVerifyReceiptResult"),
      wire::Property<&T::m_PurchaseCode, &T::GetPurchaseCode, &T::SetPurchaseCode>(5,
                                                                                   "PurchaseCode"),
      wire::Property<&T::m_IsTester, &T::IsTester, &T::SetIsTester>(6, "IsTester"),
      wire::Property<&T::m_StartTimeMillis, &T::GetStartTimeMillis, &T::SetStartTimeMillis>(
          7, "StartTimeMillis"),
      wire::Property<&T::m_ExpiryTimeMillis, &T::GetExpiryTimeMillis, &T::SetExpiryTimeMillis>(
          8, "ExpiryTimeMillis"));

private:
  void SetReceiptMembers(const Receipt::IServerReceipt& receipt);
};

}  // namespace QV4::Purchase::Mpo
