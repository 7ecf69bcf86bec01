#pragma once
// Canned replies of the game server, built from the fixture master data: what the local game
// server answers and what tests decode, so both agree on one realistic set of values.

#include "records/account/AccountReplies.h"
#include "records/game/GameRecords.h"
#include "records/game/ResultRecords.h"
#include "records/general/GeneralJson.h"
#include "records/home/HomeMpo.h"
#include "records/present/PresentMpo.h"
#include "records/purchase/ApplyPurchaseProductStatusMpo.h"
#include "records/shop/CoinExchangeMpo.h"
#include "records/shop/ProductDto.h"
#include "records/shop/ProductId.h"
#include "records/testing/MasterData.h"
#include "records/wire/Writer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvessa::fixtures {

// The account identifier of the canned account. Tests pass it where a request wants one.
inline constexpr std::string_view kGenerateId = "f3a9c2e4-5b71-4d08-9e62-7c1d0a8b4f35";
inline constexpr std::string_view kPublicId = "482915736";

// What the canned account looks like.
struct AccountShape {
  std::int32_t level = 12;
  std::int32_t current_stage = 3;  // stages below it are cleared
  std::string current_collection = "1_2_5";
  std::int32_t ticket = 120;
  std::int32_t free_ticket = 380;
  std::int32_t coin = 1450;
  std::int32_t debug = 0;
};

// The account as the server sends it: items in stock, experience within its level of
// Levels(), the collection of its current stage, no boost running.
wire::Ptr<UserDto> Account(const AccountShape& shape = {});
// A player just registered: level 1, stage 1, the starting bingo coins and nothing else.
wire::Ptr<UserDto> NewAccount();

// What goes into a home reply; the defaults are a player's ordinary day.
struct HomeShape {
  AccountShape account;
  int stages = 30;
  int levels = 100;
  int news = 8;
  int presents = 12;
  std::int32_t bonusIndex = 2;
  bool canReceiveBonus = true;
  bool withMessage = false;  // an operator message (messageDto)
  bool withAd = true;        // nil adMpo when false
};

// The large reply of a long-time player: hundreds of levels, stages, news and presents
// (a few hundred KB on the wire). For benchmarks.
HomeShape LargeHomeShape();

HomeMpo HomeReply(const HomeShape& shape = {});
LoginMpo LoginReply(const AccountShape& account = {});
LoginMpo RegisterReply();
// The bytes of a login reply whose stage list holds `rows` copies of one row's byte: 0xc0 (nil
// rows) or 0x90 (empty arrays, each read as a stage made by its constructor). What a hostile
// server could send, for the decoder's memory budget and the cut log line.
wire::Bytes LoginReplyOfRows(std::uint32_t rows, std::uint8_t row);
UserDataMpo UserDataReply(const AccountShape& account = {});
PresentMpo PresentReply(const AccountShape& account = {}, int presents = 12);
ProductsMpo ProductsReply();
RouletteMpo RouletteReply(std::int32_t prizeId, const AccountShape& account = {});
CoinExchangeMpo CoinExchangeReply(std::int32_t offerId, const AccountShape& account = {});
GeneralJson GeneralReply();

// The start of a game: its play history id and the account after paying for the cards.
GamePlayHstMpo GameStartReply(std::int32_t historyId, std::int32_t cardCount,
                              const AccountShape& account = {});
// `count` computer rivals with names and collection icons.
RivalMpo RivalReply(int count);

// An end-of-game report as the game builds it: one card per entry of `places` (the finishing
// place, 0 without a bingo), each with `marksPerCard` daubed squares, the first card's first
// two of them exp squares; slots up to four are empty.
GameDataMpo GameReport(const std::vector<std::int32_t>& places, std::int32_t historyId,
                       std::int32_t marksPerCard = 12);
// The server's rewards for `report`, consistent with the master data: per-place bingo coins,
// experience and coins by source, a collection piece per place, level-ups from Levels(), and
// the account after all of it.
GameResultMpo GameResultReply(const GameDataMpo& report, const AccountShape& account = {});

QV4::Purchase::Mpo::ApplyPurchaseProductStatusMpo ApplyPurchaseReply(ProductId product,
                                                                     bool processed = true);

}  // namespace Orvessa::fixtures
