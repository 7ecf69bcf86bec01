#include "records/GeneratedResolverGetFormatterHelper.h"

#include "records/AllRecords.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace Orvessa {

namespace {

template <class T>
FormatterEntry Entry(int index) {
  using Type = wire::WireType<T>;
  return FormatterEntry{index, Type::kKind, Type::Name(), Type::FormatterName(), Type::kElementCount};
}

const std::vector<FormatterEntry>& Table() {
  static const std::vector<FormatterEntry> kTable = [] {
    std::vector<FormatterEntry> table = {
        Entry<wire::RecordArray<BingoMarkDto>>(0),
        Entry<wire::RecordArray<CardDto>>(1),
        Entry<wire::IntMap>(2),

        Entry<wire::List<AdDto>>(3),
        Entry<wire::List<CollectionRewardDetailDto>>(4),
        Entry<wire::List<CollectionRewardDto>>(5),
        Entry<wire::List<ExpLevelUpRewardDto>>(6),
        Entry<wire::List<GeneralDto>>(7),
        Entry<wire::List<GetCoinDto>>(8),
        Entry<wire::List<IncentiveDto>>(9),
        Entry<wire::List<LegalTextDto>>(10),
        Entry<wire::List<MstCoinExchangeDto>>(11),
        Entry<wire::List<MstGetExpDto>>(12),
        Entry<wire::List<MstLevelDto>>(13),
        Entry<wire::List<MstLoginBonusDto>>(14),
        Entry<wire::List<MstNotificationDto>>(15),
        Entry<wire::List<MstStageDto>>(16),
        Entry<wire::List<NewsDto>>(17),
        Entry<wire::List<PresentDto>>(18),
        Entry<wire::List<ProductDto>>(19),
        Entry<wire::List<PurchasedSaleItemDto>>(20),
        Entry<wire::List<RivalDto>>(21),
        Entry<wire::List<RouletteDataDto>>(22),
        Entry<wire::List<SaleItemDto>>(23),
        Entry<wire::List<UnlimitedItem>>(24),
        Entry<wire::List<QV4::Purchase::Mpo::PurchaseSubscriptionUserStatusMpo>>(25),

        Entry<GetCoinDtoType>(26),
        Entry<GetExpDtoType>(27),
        Entry<MarkType>(28),
        Entry<UserAssetsType>(29),

        Entry<AdDto>(30),
        Entry<AdMpo>(31),
        Entry<AppUpdateDto>(32),
        Entry<BingoMarkDto>(33),
        Entry<CardDto>(34),
        Entry<CoinExchangeMpo>(35),
        Entry<CollectionDto>(36),
        Entry<CollectionRewardDetailDto>(37),
        Entry<CollectionRewardDto>(38),
        Entry<ExpLevelUpRewardDto>(39),
        Entry<GameDataMpo>(40),
        Entry<GamePlayHstMpo>(41),
        Entry<GameResultMpo>(42),
        Entry<GeneralDto>(43),
        Entry<GeneralJson>(44),
        Entry<GetCoinDto>(45),
        Entry<HomeMpo>(46),
        Entry<IncentiveDto>(47),
        Entry<IncentiveMpo>(48),
        Entry<ItemDto>(49),
        Entry<LegalTextDto>(50),
        Entry<LoginBonusDto>(51),
        Entry<LoginMpo>(52),
        Entry<MessageDto>(53),
        Entry<ReceiptMessageSendDto>(54),
        Entry<MessagePackObjectBase>(55),
        Entry<MstCoinExchangeDto>(56),
        Entry<MstGetExpDto>(57),
        Entry<MstLevelDto>(58),
        Entry<MstLoginBonusDto>(59),
        Entry<MstNotificationDto>(60),
        Entry<MstStageDto>(61),
        Entry<NewsDto>(62),
        Entry<PresentDto>(63),
        Entry<PresentMpo>(64),
        Entry<ProductDto>(65),
        Entry<ProductsMpo>(66),
        Entry<PurchasedSaleItemDto>(67),
        Entry<ResultRewardDto>(68),
        Entry<ReturnTicketDto>(69),
        Entry<RivalDto>(70),
        Entry<RivalMpo>(71),
        Entry<RouletteDataDto>(72),
        Entry<RouletteMpo>(73),
        Entry<SaleItemDto>(74),
        Entry<TakeOverDto>(75),
        Entry<TakeOverMpo>(76),
        Entry<UnlimitedItem>(77),
        Entry<UserDataMpo>(78),
        Entry<UserDto>(79),
        Entry<QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo>(80),
        Entry<QV4::Purchase::Mpo::PurchaseProductStatusMpo>(81),
        Entry<QV4::Purchase::Mpo::PurchaseSubscriptionUserStatusesMpo>(82),
        Entry<QV4::Purchase::Mpo::PurchaseSubscriptionUserStatusMpo>(83),
    };
    std::sort(table.begin(), table.end(),
              [](const FormatterEntry& a, const FormatterEntry& b) { return a.index < b.index; });
    return table;
  }();
  return kTable;
}

}  // namespace

const FormatterEntry* GeneratedResolverGetFormatterHelper::GetFormatter(std::string_view wireType) {
  static const std::unordered_map<std::string, const FormatterEntry*> kByType = [] {
    std::unordered_map<std::string, const FormatterEntry*> byType;
    byType.reserve(kCapacity);
    for (const FormatterEntry& entry : Table()) {
      byType.emplace(entry.wireType, &entry);
    }
    return byType;
  }();
  const auto found = kByType.find(std::string(wireType));
  return found == kByType.end() ? nullptr : found->second;
}

std::span<const FormatterEntry> GeneratedResolverGetFormatterHelper::Entries() { return Table(); }

wire::FormatterKind GeneratedResolverGetFormatterHelper::KindOfIndex(int index) {
  if (index <= 1) {
    return wire::FormatterKind::RecordArray;
  }
  if (index == 2) {
    return wire::FormatterKind::Map;
  }
  if (index <= 25) {
    return wire::FormatterKind::RecordList;
  }
  if (index <= 29) {
    return wire::FormatterKind::Enumeration;
  }
  return wire::FormatterKind::Record;
}

}  // namespace Orvessa
