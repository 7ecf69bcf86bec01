/*
 * Translates between store identifier text and ProductId through one table whose row order follows
 * the enumeration. Text to product is a linear search on the part after the prefix; product to
 * text is an index, value minus one, into full identifiers joined once from the same rows. The
 * throwing lookup rests on the optional one, so both accept exactly the same identifiers.
 */
#include "records/shop/ProductId.h"

#include <string>

namespace Orvessa {
namespace {

struct ProductName {
  std::string_view suffix;  // the identifier after ProductIdExtensions::kPrefix
  ProductId id;
};

// Indexed by ProductId value - 1.
constexpr std::array<ProductName, ProductIdExtensions::kCount> kProducts{{
    {"bingocoin_1", ProductId::Ticket_1},
    {"bingocoin_2", ProductId::Ticket_2},
    {"bingocoin_3", ProductId::Ticket_3},
    {"bingocoin_4", ProductId::Ticket_4},
    {"item_1", ProductId::Item_1},
    {"item_2", ProductId::Item_2},
    {"item_3", ProductId::Item_3},
    {"piggybank", ProductId::PiggyBank},
    {"spin", ProductId::Spin},
    {"starterbundle", ProductId::Starterbundle},
    {"specialbundle", ProductId::Specialbundle},
    {"rookiebundle", ProductId::RookieBundle},
    {"stage3bundle", ProductId::Stage3ClearBundle},
}};

// ToId indexes by value, so the order is checked at compile time: with PiggyBank and Spin swapped,
// ToId(PiggyBank) would return the identifier of Spin.
constexpr bool TableIsInEnumOrder() {
  for (std::size_t i = 0; i < kProducts.size(); ++i) {
    if (static_cast<std::size_t>(kProducts[i].id) != i + 1) return false;
  }
  return true;
}
static_assert(TableIsInEnumOrder());

// The store identifiers spelled out once, so ToStoreId can hand out views that live forever.
const std::array<std::string, ProductIdExtensions::kCount>& StoreIds() {
  static const auto ids = [] {
    std::array<std::string, ProductIdExtensions::kCount> out;
    for (std::size_t i = 0; i < kProducts.size(); ++i) {
      out[i] = std::string(ProductIdExtensions::kPrefix) + std::string(kProducts[i].suffix);
    }
    return out;
  }();
  return ids;
}

}  // namespace

ProductIdNotFound::ProductIdNotFound(std::string_view message)
    : std::invalid_argument(std::string(message)) {}

std::optional<ProductId> ProductIdExtensions::TryToProductIdEnum(std::string_view productId) {
  if (!productId.starts_with(kPrefix)) return std::nullopt;
  const std::string_view suffix = productId.substr(kPrefix.size());
  for (const ProductName& product : kProducts) {
    if (product.suffix == suffix) return product.id;
  }
  return std::nullopt;
}

ProductId ProductIdExtensions::ToProductIdEnum(std::string_view productId) {
  if (const auto id = TryToProductIdEnum(productId)) return *id;
  throw ProductIdNotFound(kNotFoundMessage);
}

std::string_view ProductIdExtensions::ToId(ProductId id) {
  // The value 0 wraps round to the largest size_t, so the one upper bound test below rejects it
  // together with 14 and above.
  const auto index = static_cast<std::size_t>(id) - 1;
  if (index >= StoreIds().size()) throw ProductIdNotFound(kNoIdMessage);
  return StoreIds()[index];
}

}  // namespace Orvessa
