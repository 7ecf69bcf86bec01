#pragma once
// The home data: everything the client needs from one arrival at Home to the next.

#include "records/MessagePackObjectBase.h"
#include "records/account/AccountReplies.h"
#include "records/account/UserDto.h"
#include "records/home/AdMpo.h"
#include "records/home/LoginBonusDto.h"
#include "records/home/MstNotificationDto.h"
#include "records/master/GainMasters.h"
#include "records/master/StageMasters.h"
#include "records/message/MessageDto.h"
#include "records/news/NewsDto.h"
#include "records/present/PresentDto.h"
#include "records/shop/RouletteDataDto.h"
#include "records/shop/SaleItemDto.h"
#include "records/wire/Required.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

namespace Orvessa {

// Reply of LoadHome. The home screen copies each list into the server data cache whole; the
// login-bonus state and the operator message stay with the reply. The account, the login
// bonus and all twelve lists are required (kRequired): the home screen reads them untested.
struct HomeMpo : MessagePackObjectBase {
  wire::Ptr<UserDto> userDto;
  wire::Ptr<LoginBonusDto> loginBonusDto;
  wire::List<PresentDto> presentDtos;
  wire::Ptr<MessageDto> messageDto;  // nil: no message today
  wire::List<NewsDto> newsDtos;
  wire::List<SaleItemDto> saleDtos;
  wire::List<MstStageDto> mstStageDtos;
  wire::List<MstNotificationDto> mst_push_notification;
  wire::List<MstLevelDto> mst_level;
  wire::List<GetCoinDto> mst_get_coin;
  wire::List<MstGetExpDto> mst_get_exp;
  wire::List<MstCoinExchangeDto> mst_coinExchangeDtos;
  wire::Ptr<AdMpo> adMpo;       // nil: the ad manager falls back to its saved copy
  wire::DateTime now_datetime;  // read by nothing: the server clock starts from the login reply
  std::int32_t new_stage_added = 0;  // read by nothing
  std::int32_t bank_limit = 0;
  wire::DateTime next_bank_reset_datetime;
  wire::List<RouletteDataDto> rouletteDataMpos;
  std::int32_t free_roulette_limit = 0;
  std::int32_t paid_roulette_sell_limit = 0;
  wire::List<UnlimitedItem> mst_unlimitedItem;
  wire::List<PurchasedSaleItemDto> purchasedSaleItemDtos;

  static constexpr auto kSchema = wire::Schema<23>(
      wire::Field<&HomeMpo::error>(0, "error"), wire::Field<&HomeMpo::userDto>(1, "userDto"),
      wire::Field<&HomeMpo::loginBonusDto>(2, "loginBonusDto"),
      wire::Field<&HomeMpo::presentDtos>(3, "presentDtos"),
      wire::Field<&HomeMpo::messageDto>(4, "messageDto"),
      wire::Field<&HomeMpo::newsDtos>(5, "newsDtos"),
      wire::Field<&HomeMpo::saleDtos>(6, "saleDtos"),
      wire::Field<&HomeMpo::mstStageDtos>(7, "mstStageDtos"),
      wire::Field<&HomeMpo::mst_push_notification>(8, "mst_push_notification"),
      wire::Field<&HomeMpo::mst_level>(9, "mst_level"),
      wire::Field<&HomeMpo::mst_get_coin>(10, "mst_get_coin"),
      wire::Field<&HomeMpo::mst_get_exp>(11, "mst_get_exp"),
      wire::Field<&HomeMpo::mst_coinExchangeDtos>(12, "mst_coinExchangeDtos"),
      wire::Field<&HomeMpo::adMpo>(13, "adMpo"),
      wire::Field<&HomeMpo::now_datetime>(14, "now_datetime"),
      wire::Field<&HomeMpo::new_stage_added>(15, "new_stage_added"),
      wire::Field<&HomeMpo::bank_limit>(16, "bank_limit"),
      wire::Field<&HomeMpo::next_bank_reset_datetime>(17, "next_bank_reset_datetime"),
      wire::Field<&HomeMpo::rouletteDataMpos>(18, "rouletteDataMpos"),
      wire::Field<&HomeMpo::free_roulette_limit>(19, "free_roulette_limit"),
      wire::Field<&HomeMpo::paid_roulette_sell_limit>(20, "paid_roulette_sell_limit"),
      wire::Field<&HomeMpo::mst_unlimitedItem>(21, "mst_unlimitedItem"),
      wire::Field<&HomeMpo::purchasedSaleItemDtos>(22, "purchasedSaleItemDtos"));
  // Only messageDto and adMpo may be nil.
  static constexpr auto kRequired =
      wire::Required<&HomeMpo::userDto, &HomeMpo::loginBonusDto, &HomeMpo::presentDtos,
                     &HomeMpo::newsDtos, &HomeMpo::saleDtos, &HomeMpo::mstStageDtos,
                     &HomeMpo::mst_push_notification, &HomeMpo::mst_level, &HomeMpo::mst_get_coin,
                     &HomeMpo::mst_get_exp, &HomeMpo::mst_coinExchangeDtos,
                     &HomeMpo::rouletteDataMpos, &HomeMpo::mst_unlimitedItem,
                     &HomeMpo::purchasedSaleItemDtos>;
};

}  // namespace Orvessa
