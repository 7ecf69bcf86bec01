#pragma once
// Every wire record, and the list of them that the generic tools walk (the record registry of
// recdump, the typed test suite, the formatter table's checks).
//
// Adding a record: declare the struct with its kSchema (wire/Schema.h) in a header of its
// area, and a kRequired (wire/Required.h) when callers take members for granted; list it here;
// give it and the lists, arrays and enumerations it holds their rows in the formatter table, in
// the range of their kind (GeneratedResolverGetFormatterHelper.cpp); list its default elements
// in the typed suite (DefaultElements in tests/records/RecordCodecSuite.h, which the
// RecordCodecTest*.cpp files instantiate in slices of this list). Nothing else: no codec code
// per record.

#include "records/MessagePackObjectBase.h"
#include "records/account/AccountReplies.h"
#include "records/account/UserDto.h"
#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"
#include "records/general/GeneralJson.h"
#include "records/home/AdMpo.h"
#include "records/home/HomeMpo.h"
#include "records/home/LoginBonusDto.h"
#include "records/home/MstNotificationDto.h"
#include "records/incentive/IncentiveDto.h"
#include "records/item/ItemDto.h"
#include "records/master/GainMasters.h"
#include "records/master/StageMasters.h"
#include "records/message/MessageDto.h"
#include "records/news/NewsDto.h"
#include "records/present/PresentMpo.h"
#include "records/purchase/ApplyPurchaseProductStatusMpo.h"
#include "records/purchase/PurchaseSubscriptionUserStatusMpo.h"
#include "records/shop/CoinExchangeMpo.h"
#include "records/shop/ProductDto.h"
#include "records/shop/RouletteDataDto.h"
#include "records/shop/SaleItemDto.h"
#include "records/wire/Schema.h"

namespace Orvessa {

using AllRecords = wire::TypeList<
    MessagePackObjectBase,
    // account, login and transfer
    UserDto, LoginMpo, AppUpdateDto, UserDataMpo, PurchasedSaleItemDto, TakeOverMpo, TakeOverDto,
    ReturnTicketDto,
    // general settings
    GeneralJson, GeneralDto, LegalTextDto,
    // master rows
    MstStageDto, MstLevelDto, UnlimitedItem, GetCoinDto, MstGetExpDto, MstCoinExchangeDto,
    // login bonus, notifications, ads
    LoginBonusDto, MstLoginBonusDto, MstNotificationDto, AdDto, AdMpo,
    // game and result
    GameDataMpo, CardDto, BingoMarkDto, GamePlayHstMpo, RivalDto, RivalMpo, GameResultMpo,
    ResultRewardDto, CollectionRewardDto, CollectionRewardDetailDto, ExpLevelUpRewardDto,
    CollectionDto,
    // items
    ItemDto,
    // home data, news, message, presents and incentives
    HomeMpo, NewsDto, MessageDto, ReceiptMessageSendDto, PresentDto, PresentMpo, IncentiveDto,
    IncentiveMpo,
    // shop
    SaleItemDto, RouletteDataDto, RouletteMpo, CoinExchangeMpo, ProductDto, ProductsMpo,
    // purchase status
    QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo, QV4::Purchase::Mpo::PurchaseProductStatusMpo,
    QV4::Purchase::Mpo::PurchaseSubscriptionUserStatusMpo,
    QV4::Purchase::Mpo::PurchaseSubscriptionUserStatusesMpo>;

}  // namespace Orvessa
