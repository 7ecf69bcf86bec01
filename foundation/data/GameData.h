#pragma once

#include <cstdint>
#include <memory>

#include "engine/time/DateTime.h"
#include "records/account/AccountReplies.h"
#include "records/account/UserDto.h"
#include "records/home/MstNotificationDto.h"
#include "records/master/GainMasters.h"
#include "records/master/StageMasters.h"
#include "records/news/NewsDto.h"
#include "records/present/PresentDto.h"
#include "records/shop/RouletteDataDto.h"
#include "records/shop/SaleItemDto.h"
#include "records/wire/Types.h"

// The process-wide cache of what the game server sent last: the player's account record and
// the master tables. Screens that receive replies write into it and every screen reads from
// it. Members hold the reply's own objects (shared, not copied), so a screen that keeps the
// old account record across a wait still sees the old one after a newer reply replaced it.
// A list that a reply left out is absent, and a lookup over an absent list finds nothing.
// A static holder, made on first use. Main thread only.
class GameData {
public:
  // The account as last received; never null.
  static const std::shared_ptr<Orvessa::UserDto>& UserDto();
  // Replaces the account record; a reply without one never replaces it (logged, ignored).
  static void SetUserDto(std::shared_ptr<Orvessa::UserDto> userDto);

  static wire::List<Orvessa::PurchasedSaleItemDto>& PurchasedSaleItemDtos();
  static wire::List<Orvessa::MstStageDto>& MstStageList();
  static wire::List<Orvessa::MstLevelDto>& MstLevelList();
  static wire::List<Orvessa::NewsDto>& NewsList();
  static wire::List<Orvessa::PresentDto>& PresentList();
  static wire::List<Orvessa::MstNotificationDto>& NotificationList();
  static wire::List<Orvessa::UnlimitedItem>& UnlimitedItemList();
  static wire::List<Orvessa::MstGetExpDto>& MstGetExpDtoList();
  static wire::List<Orvessa::GetCoinDto>& MstGetCoinDtoList();
  static wire::List<Orvessa::MstCoinExchangeDto>& MstCoinExchangeList();
  static int32_t& BankLimit();
  static engine::DateTime& NextBankResetDateTime();
  static wire::List<Orvessa::SaleItemDto>& MstSaleItemDtoList();
  static wire::List<Orvessa::RouletteDataDto>& MstRouletteDtoList();
  static int32_t& FreeRouletteLimit();
  static int32_t& PaidRouletteSellLimit();

  // The first stage row with that id, or null.
  static wire::Ptr<Orvessa::MstStageDto> GetStage(int32_t stageId);
  // The last level row, in list order, whose requirement is at most exp (the player's level
  // when the rows come in ascending order), or null.
  static wire::Ptr<Orvessa::MstLevelDto> GetMstLevelByExp(int32_t exp);
  // The first level row of that level, or null.
  static wire::Ptr<Orvessa::MstLevelDto> GetMstLevelByLevel(int32_t level);
  // The highest level of the level rows. Throws std::out_of_range when there is none.
  static int32_t GetMaxLevel();

  // The gains the game shows per daubed square (0 when the master rows have none).
  static int32_t SpaceGetExp();
  static int32_t ItemGetExp();
  static int32_t SpaceGetCoin();
  static int32_t ItemGetCoin();

  // After an account deletion: a new empty account record and the account's master lists
  // emptied; the purchase counts, the unlimited-item weights, the roulette prizes and the bank
  // and roulette values stay.
  static void Reset();
  // The whole cache as at app start, for tests.
  static void ResetToStart();
};
