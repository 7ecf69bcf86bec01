#pragma once
// Realistic master data for tests, benchmarks and the local game server: one source of the
// server's tables, built in code so every user sees the same rows.
//
// The tables keep what the client takes for granted of the server's master data: stages in
// order with row i holding stage_id i + 1 and every column's pools within its 15 numbers (at
// least 5 for the player), levels in rising order of exp_required from level 1, a login-bonus
// cycle of seven days, both roulette wheels filled, one unlimited-item row, a sale row for each
// bundle and a product row for each of the thirteen store products. Everything is
// deterministic: no clock and no random source.

#include "records/game/ResultRecords.h"
#include "records/home/HomeMpo.h"
#include "records/shop/ProductDto.h"

#include <cstdint>
#include <string>

namespace Orvessa::fixtures {

// The server time that the canned data is dated against (a UTC instant).
wire::DateTime ServerNow();

wire::List<MstStageDto> Stages(int count = 30);
wire::List<MstLevelDto> Levels(int count = 100);
wire::List<GetCoinDto> CoinGains();
wire::List<MstGetExpDto> ExpGains();
// Raises the account to the highest level of Levels() that its experience reaches and grants
// each level passed its reward: the level's bingo coins and one free item each of kinds 1 and 2.
// One row a level, lowest first; none when the level stands.
wire::List<ExpLevelUpRewardDto> LevelUp(UserDto& user);
wire::List<MstCoinExchangeDto> CoinExchanges();
wire::List<MstNotificationDto> Notifications();
wire::List<UnlimitedItem> UnlimitedItems();

// The seven days of the bonus cycle and the day's state (bonusIndex 0 to 6).
wire::List<MstLoginBonusDto> LoginBonusCycle();
wire::Ptr<LoginBonusDto> LoginBonus(std::int32_t bonusIndex, bool canReceive);

wire::List<RouletteDataDto> RoulettePrizes();  // eight rows of the free wheel, eight of the paid
wire::List<SaleItemDto> SaleItems();           // the four bundles
wire::List<ProductDto> Products();             // the thirteen store products
wire::List<PurchasedSaleItemDto> PurchasedSaleItems();
wire::Ptr<AdMpo> AdConfig();

// News rows numbered 1 to count, with texts of a real operator's length.
wire::List<NewsDto> News(int count);
// Presents 1 to count for the account, every fourth one already received.
wire::List<PresentDto> Presents(int count, const std::string& generateId);

// The piggy bank, roulette and bundle values of the home data.
inline constexpr std::int32_t kBankLimit = 3000;
inline constexpr std::int32_t kFreeRouletteLimit = 1;
inline constexpr std::int32_t kPaidRouletteSellLimit = 3;

}  // namespace Orvessa::fixtures
