#pragma once
// Coin and experience gain rows (master rows, and the amounts one game earned) and the coin
// shop's exchange offers.

#include "records/wire/Schema.h"

#include <cstdint>

namespace Orvessa {

// The kind of source of a coin or experience amount. No member is 0; other numbers decode and
// are kept, matching no lookup.
enum class GetCoinDtoType : std::int32_t { Card = 1, Item = 2, Place = 3 };
enum class GetExpDtoType : std::int32_t { Card = 1, Item = 2, Place = 3 };

// Which source of a kind: Card and Item sources by these ids, Place by the finishing place.
struct GetCoinDtoIdType {
  enum class CardTypeID : std::int32_t { Mark = 1, Bingo = 2 };
  enum class ItemTypeID : std::int32_t { CoinItem = 1 };
};
struct GetExpDtoIdType {
  enum class CardTypeID : std::int32_t { Mark = 1, Bingo = 2 };
  enum class ItemTypeID : std::int32_t { ExpItem = 1, UseItem = 2 };
};

struct GetCoinDto {
  GetCoinDtoType type{};
  std::int32_t id = 0;
  std::int32_t num = 0;

  static constexpr auto kSchema = wire::Schema<3>(wire::Field<&GetCoinDto::type>(0, "type"),
                                                  wire::Field<&GetCoinDto::id>(1, "id"),
                                                  wire::Field<&GetCoinDto::num>(2, "num"));
};

struct MstGetExpDto {
  GetExpDtoType type{};
  std::int32_t id = 0;
  std::int32_t num = 0;

  static constexpr auto kSchema = wire::Schema<3>(wire::Field<&MstGetExpDto::type>(0, "type"),
                                                  wire::Field<&MstGetExpDto::id>(1, "id"),
                                                  wire::Field<&MstGetExpDto::num>(2, "num"));
};

// One offer of the coin shop: `volume` items for `price` coins.
struct MstCoinExchangeDto {
  std::int32_t id = 0;
  std::int32_t item_id = 0;
  std::int32_t volume = 0;
  std::int32_t price = 0;
  std::int32_t tier1rate = 0;
  std::int32_t tier2rate = 0;
  std::int32_t tier3rate = 0;
  std::int32_t tier4rate = 0;

  static constexpr auto kSchema =
      wire::Schema<8>(wire::Field<&MstCoinExchangeDto::id>(0, "id"),
                      wire::Field<&MstCoinExchangeDto::item_id>(1, "item_id"),
                      wire::Field<&MstCoinExchangeDto::volume>(2, "volume"),
                      wire::Field<&MstCoinExchangeDto::price>(3, "price"),
                      wire::Field<&MstCoinExchangeDto::tier1rate>(4, "tier1rate"),
                      wire::Field<&MstCoinExchangeDto::tier2rate>(5, "tier2rate"),
                      wire::Field<&MstCoinExchangeDto::tier3rate>(6, "tier3rate"),
                      wire::Field<&MstCoinExchangeDto::tier4rate>(7, "tier4rate"));
};

}  // namespace Orvessa
