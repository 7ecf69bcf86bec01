#pragma once
// The purchase framework's interfaces: what a store product, a server-verified receipt and the
// state of a purchase look like to the purchase code, whichever record carries them.
//
// Readers and writers are PascalCase methods; the records that implement them keep the
// server's member names on the wire. Nothing in the client calls through these interfaces yet;
// they fix the shape that the product and purchase status records answer.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QV4::Purchase::Receipt::Config {

// The type of a receipt's configuration; it has no members of its own.
class IConfig {
public:
  virtual ~IConfig() = default;
};

}  // namespace QV4::Purchase::Receipt::Config

namespace QV4::Purchase::Receipt {

using Text = std::optional<std::string>;  // nullable, as on the wire
using ConfigRef = std::shared_ptr<Config::IConfig>;

// A store receipt as the server verified it. Payload, TransactionId and Receipt are store
// secrets: no record puts them on the wire or into a log.
class IServerReceipt {
public:
  virtual ~IServerReceipt() = default;
  virtual Text GetPayload() const = 0;
  virtual ConfigRef GetConfig() const = 0;
  virtual bool IsVerifyReceiptResult() const = 0;
  virtual std::int32_t GetPurchaseCode() const = 0;
  virtual bool IsTester() const = 0;
  virtual Text GetTransactionId() const = 0;
  virtual Text GetReceipt() const = 0;
};

}  // namespace QV4::Purchase::Receipt

namespace QV4::Purchase::Receipt::Consumable {

// The verified receipt of a consumable product.
class IServerReceiptConsumable : public virtual IServerReceipt {};

}  // namespace QV4::Purchase::Receipt::Consumable

namespace QV4::Purchase::Receipt::Subscription {

// The verified receipt of a subscription, with its period.
class IServerReceiptSubscription : public virtual IServerReceipt {
public:
  virtual Text GetOriginalTransactionId() const = 0;
  virtual std::int64_t GetStartTimeMillis() const = 0;
  virtual std::int64_t GetExpiryTimeMillis() const = 0;
};

}  // namespace QV4::Purchase::Receipt::Subscription

namespace QV4::Purchase {

using Receipt::Text;

// A store product as the server lists it.
class IProductInfo {
public:
  virtual ~IProductInfo() = default;
  virtual std::int32_t GetId() const = 0;
  virtual void SetId(std::int32_t value) = 0;
  virtual Text GetProductId() const = 0;
  virtual void SetProductId(Text value) = 0;
  virtual std::int32_t GetProductType() const = 0;
  virtual void SetProductType(std::int32_t value) = 0;
  virtual std::int32_t GetVolume() const = 0;
  virtual void SetVolume(std::int32_t value) = 0;
};

// A list of products (nil when the server sent none).
template <class TProductInfo>
class IProductInfoes {
public:
  using List = std::optional<std::vector<std::shared_ptr<TProductInfo>>>;
  virtual ~IProductInfoes() = default;
  virtual const List& GetProductInfoes() const = 0;
  virtual void SetProductInfoes(List value) = 0;
};

// The server's state of one purchase: the product and its verified receipt. The Set
// operations copy a source member by member through the record's own writers.
class IPurchaseProductStatus : public virtual IProductInfo,
                               public virtual Receipt::Consumable::IServerReceiptConsumable,
                               public virtual Receipt::Subscription::IServerReceiptSubscription {
public:
  virtual void Set(const IProductInfo& productInfo) = 0;
  virtual void Set(
      const Receipt::Consumable::IServerReceiptConsumable& serverReceiptConsumable) = 0;
  virtual void Set(
      const Receipt::Subscription::IServerReceiptSubscription& serverReceiptSubscription) = 0;
};

// The server's answer to applying a purchase: whether it was processed, and the items gained.
class IApplyPurchaseProductStatus : public virtual IPurchaseProductStatus {
public:
  using Items = std::optional<std::vector<std::int32_t>>;
  virtual bool IsProcessPurchaseResult() const = 0;
  virtual void SetIsProcessPurchaseResult(bool value) = 0;
  virtual const Items& GetGachaTotalGetItem() const = 0;
  virtual void SetGachaTotalGetItem(Items value) = 0;
};

}  // namespace QV4::Purchase
