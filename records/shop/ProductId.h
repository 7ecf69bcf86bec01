#pragma once
// The thirteen store products and the store identifiers that name them.

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Orvessa {

// A store product of the game. Never written on the wire: the server and the store name
// products by their identifier text, and the client turns that text into this enumeration
// where it pairs a product with its button, sale row or bought count.
enum class ProductId {
  Ticket_1 = 1,
  Ticket_2 = 2,
  Ticket_3 = 3,
  Ticket_4 = 4,
  Item_1 = 5,
  Item_2 = 6,
  Item_3 = 7,
  PiggyBank = 8,
  Spin = 9,
  Starterbundle = 10,
  Specialbundle = 11,
  RookieBundle = 12,
  Stage3ClearBundle = 13,
};

// Raised for a store identifier that names none of the products, or a value that is none.
class ProductIdNotFound : public std::invalid_argument {
public:
  explicit ProductIdNotFound(std::string_view message);
};

// Conversions between store identifiers ("com.quenvale.orvessa.bingocoin_1" and so on) and
// ProductId, through one fixed table.
class ProductIdExtensions {
public:
  static constexpr std::string_view kPrefix = "com.quenvale.orvessa.";
  static constexpr std::string_view kNotFoundMessage = "該当する Enum が見つかりませんでした。";
  static constexpr std::string_view kNoIdMessage = "該当する ProductId が見つかりませんでした。";

  // The product that the identifier names; raises ProductIdNotFound with kNotFoundMessage
  // for an identifier the table does not hold.
  static ProductId ToProductIdEnum(std::string_view productId);

  // The same without raising: nothing for an unknown identifier. Readers that walk lists of
  // server rows use this, so one row of a product this build does not know is skipped (with a
  // log line by the caller) instead of failing the whole list.
  static std::optional<ProductId> TryToProductIdEnum(std::string_view productId);

  // The full store identifier of a product; raises ProductIdNotFound with kNoIdMessage for a
  // value outside the table (0 among them).
  static std::string_view ToId(ProductId id);
  static std::string_view ToStoreId(ProductId id) { return ToId(id); }

  static constexpr int kCount = 13;
};

}  // namespace Orvessa
