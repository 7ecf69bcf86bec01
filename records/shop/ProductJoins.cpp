/*
 * Both lookups run one shared scan, which turns each row's identifier text into a ProductId and
 * stops at the first match. Rows after that match are not examined, so an unknown product among
 * them leaves no log line.
 */
#include "records/shop/ProductJoins.h"

#include <string>

namespace Orvessa {
namespace {

// The first row of `rows` that names `product`, skipping nil rows and reporting rows of an
// unknown product.
template <class Row>
wire::Ptr<Row> FirstRowOf(const wire::List<Row>& rows, ProductId product, const LogLine& log) {
  if (!rows) return nullptr;
  for (const wire::Ptr<Row>& row : *rows) {
    if (!row || !row->product_id) continue;
    const auto id = ProductIdExtensions::TryToProductIdEnum(*row->product_id);
    if (!id) {
      // Calling an empty std::function throws, so the test lets a caller pass no sink.
      if (log) {
        log(std::string(ProductIdExtensions::kNotFoundMessage) +
            " product_id: " + *row->product_id);
      }
      continue;
    }
    if (*id == product) return row;
  }
  return nullptr;
}

}  // namespace

wire::Ptr<SaleItemDto> FindSaleItem(const wire::List<SaleItemDto>& rows, ProductId product,
                                    const LogLine& log) {
  return FirstRowOf(rows, product, log);
}

std::int32_t PurchasedCount(const wire::List<PurchasedSaleItemDto>& rows, ProductId product,
                            const LogLine& log) {
  const auto row = FirstRowOf(rows, product, log);
  return row ? row->count : 0;
}

}  // namespace Orvessa
