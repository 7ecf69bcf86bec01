/*
 * Keeps one process-wide cache behind the static methods. The accessors hand out references into
 * it, so a screen stores a reply by assigning through them, and the account record alone goes
 * through a checking setter. The lookups scan the cached lists from the start on each call, so
 * they reflect the latest assignment without any index to refresh. Reset empties part of the cache
 * in place, while ResetToStart resets the holder around it.
 */
#include "foundation/data/GameData.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/log/Log.h"
#include "foundation/util/StaticHolder.h"

namespace {

// Gives a list that is present but has no rows, which the null tests below tell apart from an
// absent one.
template <class R>
wire::List<R> EmptyList() {
  return std::vector<wire::Ptr<R>>{};
}

// The initialisers are the state before any reply has arrived. UserDto starts as an empty record,
// not null, because callers dereference it without a test.
struct Cache {
  std::shared_ptr<Orvessa::UserDto> UserDto = std::make_shared<Orvessa::UserDto>();
  wire::List<Orvessa::PurchasedSaleItemDto> PurchasedSaleItemDtos =
      EmptyList<Orvessa::PurchasedSaleItemDto>();
  wire::List<Orvessa::MstStageDto> MstStageList = EmptyList<Orvessa::MstStageDto>();
  wire::List<Orvessa::MstLevelDto> MstLevelList = EmptyList<Orvessa::MstLevelDto>();
  wire::List<Orvessa::NewsDto> NewsList = EmptyList<Orvessa::NewsDto>();
  wire::List<Orvessa::PresentDto> PresentList = EmptyList<Orvessa::PresentDto>();
  wire::List<Orvessa::MstNotificationDto> NotificationList =
      EmptyList<Orvessa::MstNotificationDto>();
  wire::List<Orvessa::UnlimitedItem> UnlimitedItemList = EmptyList<Orvessa::UnlimitedItem>();
  wire::List<Orvessa::MstGetExpDto> MstGetExpDtoList = EmptyList<Orvessa::MstGetExpDto>();
  wire::List<Orvessa::GetCoinDto> MstGetCoinDtoList = EmptyList<Orvessa::GetCoinDto>();
  wire::List<Orvessa::MstCoinExchangeDto> MstCoinExchangeList =
      EmptyList<Orvessa::MstCoinExchangeDto>();
  int32_t BankLimit = 0;
  engine::DateTime NextBankResetDateTime = engine::DateTime::MinValue;
  // This list and the roulette list are left default-constructed instead of going through
  // EmptyList, so test them before dereferencing.
  wire::List<Orvessa::SaleItemDto> MstSaleItemDtoList;
  wire::List<Orvessa::RouletteDataDto> MstRouletteDtoList;
  int32_t FreeRouletteLimit = 0;
  int32_t PaidRouletteSellLimit = 0;
};

// The function-local static is built on the first call, so use during another file's static
// initialisation still finds it constructed.
StaticHolder<Cache>& Holder() {
  static StaticHolder<Cache> cache;
  return cache;
}

// Fetched anew by each accessor instead of being kept, because ResetToStart resets the holder
// behind it.
Cache& Data() { return Holder().Get(); }

// The first row (nil rows skipped) that matches, or null.
template <class R, class Match>
wire::Ptr<R> FindFirst(const wire::List<R>& list, Match match) {
  if (!list) {
    return nullptr;
  }
  for (const auto& row : *list) {
    if (row && match(*row)) {
      return row;
    }
  }
  return nullptr;
}

// Clears the rows but keeps the list present; an absent list stays absent.
template <class R>
void EmptyIfPresent(wire::List<R>& list) {
  if (list) {
    list->clear();
  }
}

// The amount of the first gain row of that source kind and id; 0 when there is none.
template <class R, class Type>
int32_t GainOf(const wire::List<R>& list, Type type, int32_t id) {
  // Type and id must both match, since each type takes its ids from its own enum and the numbers
  // alone need not be distinct. With duplicate rows the first one counts.
  const auto row =
      FindFirst(list, [&](const R& gain) { return gain.type == type && gain.id == id; });
  return row ? row->num : 0;
}

}  // namespace

// The reference is to the cache's own pointer, so it follows later replacements. Copy the
// shared_ptr to hold on to one particular record.
const std::shared_ptr<Orvessa::UserDto>& GameData::UserDto() { return Data().UserDto; }

void GameData::SetUserDto(std::shared_ptr<Orvessa::UserDto> userDto) {
  // This test keeps the pointer non-null for everyone who reads UserDto().
  if (!userDto) {
    engine::Log::Error("GameData.UserDto: a reply without an account record is ignored");
    return;
  }
  Data().UserDto = std::move(userDto);
}

// Like the list and number accessors after it, this returns a mutable reference, so an assignment
// changes the cache at once and unchecked.
wire::List<Orvessa::PurchasedSaleItemDto>& GameData::PurchasedSaleItemDtos() {
  return Data().PurchasedSaleItemDtos;
}
wire::List<Orvessa::MstStageDto>& GameData::MstStageList() { return Data().MstStageList; }
wire::List<Orvessa::MstLevelDto>& GameData::MstLevelList() { return Data().MstLevelList; }
wire::List<Orvessa::NewsDto>& GameData::NewsList() { return Data().NewsList; }
wire::List<Orvessa::PresentDto>& GameData::PresentList() { return Data().PresentList; }
wire::List<Orvessa::MstNotificationDto>& GameData::NotificationList() {
  return Data().NotificationList;
}
wire::List<Orvessa::UnlimitedItem>& GameData::UnlimitedItemList() {
  return Data().UnlimitedItemList;
}
wire::List<Orvessa::MstGetExpDto>& GameData::MstGetExpDtoList() { return Data().MstGetExpDtoList; }
wire::List<Orvessa::GetCoinDto>& GameData::MstGetCoinDtoList() { return Data().MstGetCoinDtoList; }
wire::List<Orvessa::MstCoinExchangeDto>& GameData::MstCoinExchangeList() {
  return Data().MstCoinExchangeList;
}
int32_t& GameData::BankLimit() { return Data().BankLimit; }
engine::DateTime& GameData::NextBankResetDateTime() { return Data().NextBankResetDateTime; }
wire::List<Orvessa::SaleItemDto>& GameData::MstSaleItemDtoList() {
  return Data().MstSaleItemDtoList;
}
wire::List<Orvessa::RouletteDataDto>& GameData::MstRouletteDtoList() {
  return Data().MstRouletteDtoList;
}
int32_t& GameData::FreeRouletteLimit() { return Data().FreeRouletteLimit; }
int32_t& GameData::PaidRouletteSellLimit() { return Data().PaidRouletteSellLimit; }

wire::Ptr<Orvessa::MstStageDto> GameData::GetStage(int32_t stageId) {
  return FindFirst(Data().MstStageList,
                   [&](const Orvessa::MstStageDto& stage) { return stage.stage_id == stageId; });
}

wire::Ptr<Orvessa::MstLevelDto> GameData::GetMstLevelByExp(int32_t exp) {
  const auto& levels = Data().MstLevelList;
  if (!levels) {
    return nullptr;
  }
  // Keeps overwriting the result instead of stopping at the first match. With requirements 0, 100
  // and 250 and exp 120, the rows for 0 and 100 match and the 100 row is returned. An exp of
  // exactly 250 already reaches the third row; an exp below all requirements leaves null.
  wire::Ptr<Orvessa::MstLevelDto> reached;
  for (const auto& level : *levels) {
    if (level && level->exp_required <= exp) {
      reached = level;
    }
  }
  return reached;
}

wire::Ptr<Orvessa::MstLevelDto> GameData::GetMstLevelByLevel(int32_t level) {
  return FindFirst(Data().MstLevelList,
                   [&](const Orvessa::MstLevelDto& row) { return row.level == level; });
}

int32_t GameData::GetMaxLevel() {
  // Optional instead of a starting 0, so that "no rows" stays distinct from any level number. A
  // list holding nothing but nil rows also ends in the throw.
  std::optional<int32_t> highest;
  if (const auto& levels = Data().MstLevelList) {
    for (const auto& level : *levels) {
      if (level && (!highest || level->level > *highest)) {
        highest = level->level;
      }
    }
  }
  if (!highest) {
    throw std::out_of_range("GameData.GetMaxLevel: there are no level rows");
  }
  return *highest;
}

int32_t GameData::SpaceGetExp() {
  // The enum value is cast because the rows carry their id as a plain integer.
  return GainOf(Data().MstGetExpDtoList, Orvessa::GetExpDtoType::Card,
                static_cast<int32_t>(Orvessa::GetExpDtoIdType::CardTypeID::Mark));
}

int32_t GameData::ItemGetExp() {
  return GainOf(Data().MstGetExpDtoList, Orvessa::GetExpDtoType::Item,
                static_cast<int32_t>(Orvessa::GetExpDtoIdType::ItemTypeID::ExpItem));
}

int32_t GameData::SpaceGetCoin() {
  return GainOf(Data().MstGetCoinDtoList, Orvessa::GetCoinDtoType::Card,
                static_cast<int32_t>(Orvessa::GetCoinDtoIdType::CardTypeID::Mark));
}

int32_t GameData::ItemGetCoin() {
  return GainOf(Data().MstGetCoinDtoList, Orvessa::GetCoinDtoType::Item,
                static_cast<int32_t>(Orvessa::GetCoinDtoIdType::ItemTypeID::CoinItem));
}

void GameData::Reset() {
  Cache& cache = Data();
  // A new object replaces the old one instead of clearing it, so code still holding the previous
  // record keeps its contents.
  cache.UserDto = std::make_shared<Orvessa::UserDto>();
  EmptyIfPresent(cache.MstStageList);
  // Once this is emptied, GetMaxLevel throws until level rows are stored again, while the level
  // lookups return null.
  EmptyIfPresent(cache.MstLevelList);
  EmptyIfPresent(cache.NewsList);
  EmptyIfPresent(cache.PresentList);
  EmptyIfPresent(cache.NotificationList);
  EmptyIfPresent(cache.MstGetExpDtoList);
  EmptyIfPresent(cache.MstGetCoinDtoList);
  EmptyIfPresent(cache.MstCoinExchangeList);
  EmptyIfPresent(cache.MstSaleItemDtoList);
}

void GameData::ResetToStart() { Holder().Reset(); }
