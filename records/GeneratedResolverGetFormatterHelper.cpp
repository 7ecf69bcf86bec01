/*
 * Serves formatter lookups from one table of rows and a map from wire type name to row. Both are
 * function-local statics, built once on first use and not changed afterwards, so the pointers and
 * spans handed out stay valid until the program ends. Lookups by name go through the map, while
 * those by index and the capacity read the table itself.
 */
#include "records/GeneratedResolverGetFormatterHelper.h"

#include "records/AllRecords.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Orvessa {

namespace {

template <class T>
FormatterEntry Entry() {
  using Type = wire::WireType<T>;
  // The 0 is a placeholder that Table() overwrites once the row has its place. The other values
  // come from the type, so a record that gains an element changes its row with no edit here.
  return FormatterEntry{0, Type::kKind, Type::Name(), Type::FormatterName(), Type::kElementCount};
}

// The table in index order: a row's index is its place, so the rows of one kind stand
// together and the kind of an index, the ranges and the size all come from here.
const std::vector<FormatterEntry>& Table() {
  static const std::vector<FormatterEntry> kTable = [] {
    // A row's place is its identity: inserting one shifts the index of every row after it. Here
    // the arrays and the map take 0 to 2, the lists 3 to 25, the enumerations 26 to 29 and the
    // records 30 to 83, so one more list would move the first enumeration from 26 to 27.
    std::vector<FormatterEntry> table = {
        Entry<wire::RecordArray<BingoMarkDto>>(),
        Entry<wire::RecordArray<CardDto>>(),
        Entry<wire::IntMap>(),

        Entry<wire::List<AdDto>>(),
        Entry<wire::List<CollectionRewardDetailDto>>(),
        Entry<wire::List<CollectionRewardDto>>(),
        Entry<wire::List<ExpLevelUpRewardDto>>(),
        Entry<wire::List<GeneralDto>>(),
        Entry<wire::List<GetCoinDto>>(),
        Entry<wire::List<IncentiveDto>>(),
        Entry<wire::List<LegalTextDto>>(),
        Entry<wire::List<MstCoinExchangeDto>>(),
        Entry<wire::List<MstGetExpDto>>(),
        Entry<wire::List<MstLevelDto>>(),
        Entry<wire::List<MstLoginBonusDto>>(),
        Entry<wire::List<MstNotificationDto>>(),
        Entry<wire::List<MstStageDto>>(),
        Entry<wire::List<NewsDto>>(),
        Entry<wire::List<PresentDto>>(),
        Entry<wire::List<ProductDto>>(),
        Entry<wire::List<PurchasedSaleItemDto>>(),
        Entry<wire::List<RivalDto>>(),
        Entry<wire::List<RouletteDataDto>>(),
        Entry<wire::List<SaleItemDto>>(),
        Entry<wire::List<UnlimitedItem>>(),
        Entry<wire::List<QV4::Purchase::Mpo::PurchaseSubscriptionUserStatusMpo>>(),

        Entry<GetCoinDtoType>(),
        Entry<GetExpDtoType>(),
        Entry<MarkType>(),
        Entry<UserAssetsType>(),

        Entry<AdDto>(),
        Entry<AdMpo>(),
        Entry<AppUpdateDto>(),
        Entry<BingoMarkDto>(),
        Entry<CardDto>(),
        Entry<CoinExchangeMpo>(),
        Entry<CollectionDto>(),
        Entry<CollectionRewardDetailDto>(),
        Entry<CollectionRewardDto>(),
        Entry<ExpLevelUpRewardDto>(),
        Entry<GameDataMpo>(),
        Entry<GamePlayHstMpo>(),
        Entry<GameResultMpo>(),
        Entry<GeneralDto>(),
        Entry<GeneralJson>(),
        Entry<GetCoinDto>(),
        Entry<HomeMpo>(),
        Entry<IncentiveDto>(),
        Entry<IncentiveMpo>(),
        Entry<ItemDto>(),
        Entry<LegalTextDto>(),
        Entry<LoginBonusDto>(),
        Entry<LoginMpo>(),
        Entry<MessageDto>(),
        Entry<ReceiptMessageSendDto>(),
        Entry<MessagePackObjectBase>(),
        Entry<MstCoinExchangeDto>(),
        Entry<MstGetExpDto>(),
        Entry<MstLevelDto>(),
        Entry<MstLoginBonusDto>(),
        Entry<MstNotificationDto>(),
        Entry<MstStageDto>(),
        Entry<NewsDto>(),
        Entry<PresentDto>(),
        Entry<PresentMpo>(),
        Entry<ProductDto>(),
        Entry<ProductsMpo>(),
        Entry<PurchasedSaleItemDto>(),
        Entry<ResultRewardDto>(),
        Entry<ReturnTicketDto>(),
        Entry<RivalDto>(),
        Entry<RivalMpo>(),
        Entry<RouletteDataDto>(),
        Entry<RouletteMpo>(),
        Entry<SaleItemDto>(),
        Entry<TakeOverDto>(),
        Entry<TakeOverMpo>(),
        Entry<UnlimitedItem>(),
        Entry<UserDataMpo>(),
        Entry<UserDto>(),
        Entry<QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo>(),
        Entry<QV4::Purchase::Mpo::PurchaseProductStatusMpo>(),
        Entry<QV4::Purchase::Mpo::PurchaseSubscriptionUserStatusesMpo>(),
        Entry<QV4::Purchase::Mpo::PurchaseSubscriptionUserStatusMpo>(),
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
      // Numbering after the rows are in place keeps index and position from disagreeing:
      // List<AdDto> is the fourth row and gets 3.
      table[i].index = static_cast<int>(i);
    }
    return table;
  }();
  return kTable;
}

}  // namespace

const FormatterEntry* GeneratedResolverGetFormatterHelper::GetFormatter(std::string_view wireType) {
  // The map holds pointers into Table(), which works because that vector is never resized. Calling
  // Table() from this initializer also means the rows are built before the map and destroyed after
  // it.
  static const std::unordered_map<std::string, const FormatterEntry*> kByType = [] {
    std::unordered_map<std::string, const FormatterEntry*> byType;
    byType.reserve(Table().size());
    for (const FormatterEntry& entry : Table()) {
      // emplace keeps the first of two rows with the same wire type; a second would still show in
      // Entries() but could not be found by name.
      byType.emplace(entry.wireType, &entry);
    }
    return byType;
  }();
  // The map is keyed by std::string without a transparent hash, so the view is copied for the
  // lookup. The match is exact, including case.
  const auto found = kByType.find(std::string(wireType));
  return found == kByType.end() ? nullptr : found->second;
}

std::span<const FormatterEntry> GeneratedResolverGetFormatterHelper::Entries() { return Table(); }

wire::FormatterKind GeneratedResolverGetFormatterHelper::KindOfIndex(int index) {
  // Tested while still signed, since the cast below would turn a negative index into a huge one.
  // With 84 rows, 83 is the last index accepted and 84 throws.
  if (index < 0 || index >= Capacity()) {
    throw std::out_of_range("no formatter has the index " + std::to_string(index));
  }
  return Table()[static_cast<std::size_t>(index)].kind;
}

int GeneratedResolverGetFormatterHelper::Capacity() { return static_cast<int>(Table().size()); }

}  // namespace Orvessa
