/*
 * Pairs two getter-only interfaces with the final records that implement them: one describes a
 * single subscription, the other wraps a list of such rows. The schemas bind the data members
 * themselves, so the wire format does not pass through the virtual getters, which serve callers
 * that hold only an interface.
 */
#pragma once
// A player's subscription states. Declared for the server's sake: no request of the client
// returns them and nothing reads them.

#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <memory>

namespace QV4::Purchase {

class IPurchaseSubscriptionUserStatus {
public:
  // Virtual, so that deleting a record through an interface pointer runs the record's own
  // destructor.
  virtual ~IPurchaseSubscriptionUserStatus() = default;
  virtual bool IsValid() const = 0;
  // Returned by reference, so it must not outlive the record; the times below are returned by
  // value.
  virtual const wire::String& GetProductId() const = 0;
  virtual wire::DateTime GetStartDatetime() const = 0;
  virtual wire::DateTime GetExpiryDatetime() const = 0;
  virtual wire::DateTime GetInsertDatetime() const = 0;
  virtual wire::DateTime GetUpdateDatetime() const = 0;
};

// The row type is a parameter because a list of concrete rows does not convert to a list of
// interface rows; this way the stored list can be returned by reference, without building another.
template <class TStatus>
class IPurchaseSubscriptionUserStatuses {
public:
  virtual ~IPurchaseSubscriptionUserStatuses() = default;
  virtual const wire::List<TStatus>& GetPurchaseSubscriptionUserStatuses() const = 0;
};

}  // namespace QV4::Purchase

namespace QV4::Purchase::Mpo {

// One subscription's state; its formatter reads and sets the members directly.
struct PurchaseSubscriptionUserStatusMpo final : IPurchaseSubscriptionUserStatus {
  // Starts false, so a row that nothing has filled does not count as valid.
  bool valid = false;
  wire::String product_id;
  wire::DateTime start_datetime;
  wire::DateTime expiry_datetime;
  wire::DateTime insert_datetime;
  wire::DateTime update_dateimte;

  // Reports the stored flag alone; it is not compared with the expiry time or a clock.
  bool IsValid() const override { return valid; }
  const wire::String& GetProductId() const override { return product_id; }
  wire::DateTime GetStartDatetime() const override { return start_datetime; }
  wire::DateTime GetExpiryDatetime() const override { return expiry_datetime; }
  wire::DateTime GetInsertDatetime() const override { return insert_datetime; }
  wire::DateTime GetUpdateDatetime() const override { return update_dateimte; }

  // The count is one more than the highest key, so a member added at key 6 needs a count of 7.
  static constexpr auto kSchema = wire::Schema<6>(
      wire::Field<&PurchaseSubscriptionUserStatusMpo::valid>(0, "valid"),
      wire::Field<&PurchaseSubscriptionUserStatusMpo::product_id>(1, "product_id"),
      wire::Field<&PurchaseSubscriptionUserStatusMpo::start_datetime>(2, "start_datetime"),
      wire::Field<&PurchaseSubscriptionUserStatusMpo::expiry_datetime>(3, "expiry_datetime"),
      wire::Field<&PurchaseSubscriptionUserStatusMpo::insert_datetime>(4, "insert_datetime"),
      wire::Field<&PurchaseSubscriptionUserStatusMpo::update_dateimte>(5, "update_dateimte"));
};

struct PurchaseSubscriptionUserStatusesMpo final
    : IPurchaseSubscriptionUserStatuses<PurchaseSubscriptionUserStatusMpo> {
  wire::List<PurchaseSubscriptionUserStatusMpo> PurchaseSubscriptionUserStatuses;

  const wire::List<PurchaseSubscriptionUserStatusMpo>& GetPurchaseSubscriptionUserStatuses()
      const override {
    return PurchaseSubscriptionUserStatuses;
  }

  static constexpr auto kSchema = wire::Schema<1>(
      wire::Field<&PurchaseSubscriptionUserStatusesMpo::PurchaseSubscriptionUserStatuses>(
          0, "PurchaseSubscriptionUserStatuses"));
};

}  // namespace QV4::Purchase::Mpo
