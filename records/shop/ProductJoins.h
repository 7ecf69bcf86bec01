#pragma once
// The joins of server rows by store product: a bundle's sale row and its bought count.
//
// A row whose identifier names none of the thirteen products (a product added on the server
// before the client knows it) is skipped with a line to the caller's log sink instead of
// failing the lookup: these joins run while screens are drawn, and one unknown row must not
// break every frame.

#include "records/account/AccountReplies.h"
#include "records/shop/ProductId.h"
#include "records/shop/SaleItemDto.h"
#include "records/wire/Types.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Orvessa {

// Receives one log line per skipped row.
using LogLine = std::function<void(std::string_view line)>;

// The first row of `rows` whose product_id names `product`; nullptr when there is none (also
// for a nil list).
wire::Ptr<SaleItemDto> FindSaleItem(const wire::List<SaleItemDto>& rows, ProductId product,
                                    const LogLine& log);

// How often `product` was bought: the count of the first row that names it, else 0.
std::int32_t PurchasedCount(const wire::List<PurchasedSaleItemDto>& rows, ProductId product,
                            const LogLine& log);

}  // namespace Orvessa
