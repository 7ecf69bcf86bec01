#pragma once
// The store products that the server sells, and the product list reply.

#include "records/MessagePackObjectBase.h"
#include "records/purchase/PurchaseInterfaces.h"
#include "records/wire/Required.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

namespace Orvessa {

// One store product. The purchase manager offers a row to the store only when its product_id
// is not empty and its product_type (0 consumable, 1 non-consumable, 2 subscription) is not
// negative; see IsOfferable.
struct ProductDto : QV4::Purchase::IProductInfo {
  std::int32_t id = 0;
  std::int32_t platform = 0;
  wire::String product_id;
  std::int32_t product_type = 0;
  std::int32_t price = 0;
  wire::String price_en;
  std::int32_t volume = 0;
  wire::String sprite_name;  // a sprite name of the asset index, never a path
  wire::String description;  // the bonus count as decimal digits
  wire::String description_en;
  std::int32_t tier1rate = 0;
  std::int32_t tier2rate = 0;
  std::int32_t tier3rate = 0;
  std::int32_t tier4rate = 0;

  std::int32_t GetId() const override { return id; }
  void SetId(std::int32_t value) override { id = value; }
  wire::String GetProductId() const override { return product_id; }
  void SetProductId(wire::String value) override { product_id = std::move(value); }
  std::int32_t GetProductType() const override { return product_type; }
  void SetProductType(std::int32_t value) override { product_type = value; }
  std::int32_t GetVolume() const override { return volume; }
  void SetVolume(std::int32_t value) override { volume = value; }

  bool IsOfferable() const { return product_id && !product_id->empty() && product_type >= 0; }
  // The bonus of a bingo-coin pack: `description` read as a whole decimal number, 0 when it
  // does not read as one (the server writes letters there for some products).
  std::int32_t Bonus() const;

  static constexpr auto kSchema = wire::Schema<14>(
      wire::Field<&ProductDto::id>(0, "id"), wire::Field<&ProductDto::platform>(1, "platform"),
      wire::Field<&ProductDto::product_id>(2, "product_id"),
      wire::Field<&ProductDto::product_type>(3, "product_type"),
      wire::Field<&ProductDto::price>(4, "price"),
      wire::Field<&ProductDto::price_en>(5, "price_en"),
      wire::Field<&ProductDto::volume>(6, "volume"),
      wire::Field<&ProductDto::sprite_name>(7, "sprite_name"),
      wire::Field<&ProductDto::description>(8, "description"),
      wire::Field<&ProductDto::description_en>(9, "description_en"),
      wire::Field<&ProductDto::tier1rate>(10, "tier1rate"),
      wire::Field<&ProductDto::tier2rate>(11, "tier2rate"),
      wire::Field<&ProductDto::tier3rate>(12, "tier3rate"),
      wire::Field<&ProductDto::tier4rate>(13, "tier4rate"));
};

// Reply of GetProductList: every product the server sells, in the order the store offers them.
struct ProductsMpo : MessagePackObjectBase, QV4::Purchase::IProductInfoes<ProductDto> {
  wire::List<ProductDto> ProductInfoes;

  const wire::List<ProductDto>& GetProductInfoes() const override { return ProductInfoes; }
  void SetProductInfoes(wire::List<ProductDto> value) override { ProductInfoes = std::move(value); }

  static constexpr auto kSchema =
      wire::Schema<2>(wire::Field<&ProductsMpo::error>(0, "error"),
                      wire::Field<&ProductsMpo::ProductInfoes>(1, "ProductInfoes"));
  static constexpr auto kRequired = wire::Required<&ProductsMpo::ProductInfoes>;
};

}  // namespace Orvessa
