#pragma once
// The walk every dialog with buy buttons makes over the shop's product list when the store is
// ready: each entry with a store product and a server row, with the row's product. An entry whose
// identifier is outside the product table is written to the error log, naming `owner`, and the
// walk goes on.

#include <exception>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "shop/PurchaseManager.h"

namespace Orvessa::Shop {

template <class Visit>
void ForEachProduct(const ProductList& products, std::string_view owner, Visit&& visit) {
  for (const ProductEntry& entry : products) {
    if (!entry.product || !entry.row) continue;
    try {
      visit(ProductIdExtensions::ToProductIdEnum(entry.row->product_id.value_or("")), entry);
    } catch (const std::exception& error) {
      engine::Log::Error(std::string(owner) + ": " + error.what());
    }
  }
}

}  // namespace Orvessa::Shop
