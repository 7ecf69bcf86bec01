#pragma once
// The server's answer to an end-of-game report: the account after the rewards and everything
// the game earned.

#include "records/MessagePackObjectBase.h"
#include "records/account/UserDto.h"
#include "records/item/ItemConfig.h"
#include "records/master/GainMasters.h"
#include "records/wire/Required.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <cstdint>
#include <vector>

namespace Orvessa {

// What a duplicate collection piece was converted into (the values of `return_type`).
enum class UserAssetsTypeGroupByTier : std::int32_t {
  None = 0,
  Tier1 = 1,
  Tier2 = 2,
  Tier3 = 3,
  Tier4 = 4,
  Coin = 5,
  Ticket = 6,
};

// One collection piece won; a duplicate piece comes with its return.
struct CollectionRewardDetailDto {
  std::int32_t id = 0;
  bool new_collection = false;
  std::int32_t get_collection_id = 0;
  std::int32_t return_ticket = 0;
  wire::IntArray return_item = ItemConfig::ZeroPerItem();
  std::int32_t return_coin = 0;
  std::int32_t return_type = 0;  // a UserAssetsTypeGroupByTier value

  static constexpr auto kSchema = wire::Schema<7>(
      wire::Field<&CollectionRewardDetailDto::id>(0, "id"),
      wire::Field<&CollectionRewardDetailDto::new_collection>(1, "new_collection"),
      wire::Field<&CollectionRewardDetailDto::get_collection_id>(2, "get_collection_id"),
      wire::Field<&CollectionRewardDetailDto::return_ticket>(3, "return_ticket"),
      wire::Field<&CollectionRewardDetailDto::return_item>(4, "return_item"),
      wire::Field<&CollectionRewardDetailDto::return_coin>(5, "return_coin"),
      wire::Field<&CollectionRewardDetailDto::return_type>(6, "return_type"));
};

// The pieces won at one finishing place.
struct CollectionRewardDto {
  std::int32_t rank = 0;
  wire::List<CollectionRewardDetailDto> collectionRewardDetailDtos =
      std::vector<wire::Ptr<CollectionRewardDetailDto>>{};

  static constexpr auto kSchema =
      wire::Schema<2>(wire::Field<&CollectionRewardDto::rank>(0, "rank"),
                      wire::Field<&CollectionRewardDto::collectionRewardDetailDtos>(
                          1, "collectionRewardDetailDtos"));
};

// The rewards of one level reached in the game.
struct ExpLevelUpRewardDto {
  std::int32_t level = 0;
  wire::IntArray get_item;  // one count per item kind
  std::int32_t get_ticekt = 0;

  static constexpr auto kSchema =
      wire::Schema<3>(wire::Field<&ExpLevelUpRewardDto::level>(0, "level"),
                      wire::Field<&ExpLevelUpRewardDto::get_item>(1, "get_item"),
                      wire::Field<&ExpLevelUpRewardDto::get_ticekt>(2, "get_ticekt"));
};

// A stage and piece pair; carried by no endpoint.
struct CollectionDto {
  CollectionDto() = default;
  CollectionDto(std::int32_t stageId, std::int32_t collectionId)
      : stage_id(stageId), collection_id(collectionId) {}

  std::int32_t stage_id = 0;
  std::int32_t collection_id = 0;

  static constexpr auto kSchema =
      wire::Schema<2>(wire::Field<&CollectionDto::stage_id>(0, "stage_id"),
                      wire::Field<&CollectionDto::collection_id>(1, "collection_id"));
};

// Everything one game earned, by source and by finishing place.
struct ResultRewardDto {
  wire::IntMap get_tickets;  // bingo coins per finishing place
  wire::List<MstGetExpDto> getExpDtos;
  wire::List<GetCoinDto> getCoinDtos;
  wire::List<ExpLevelUpRewardDto> expLevelUpRewardDtos;
  wire::List<CollectionRewardDto> collectionRewardDtos =
      std::vector<wire::Ptr<CollectionRewardDto>>{};
  wire::Ptr<CollectionRewardDetailDto> bonusCollectionDto;

  static constexpr auto kSchema = wire::Schema<9>(  // keys 0, 2 and 3 retired
      wire::Field<&ResultRewardDto::get_tickets>(1, "get_tickets"),
      wire::Field<&ResultRewardDto::getExpDtos>(4, "getExpDtos"),
      wire::Field<&ResultRewardDto::getCoinDtos>(5, "getCoinDtos"),
      wire::Field<&ResultRewardDto::expLevelUpRewardDtos>(6, "expLevelUpRewardDtos"),
      wire::Field<&ResultRewardDto::collectionRewardDtos>(7, "collectionRewardDtos"),
      wire::Field<&ResultRewardDto::bonusCollectionDto>(8, "bonusCollectionDto"));
  static constexpr auto kRequired =
      wire::Required<&ResultRewardDto::get_tickets, &ResultRewardDto::getExpDtos,
                     &ResultRewardDto::getCoinDtos, &ResultRewardDto::collectionRewardDtos>;
};

// Reply of GetResultReward.
struct GameResultMpo : MessagePackObjectBase {
  wire::Ptr<UserDto> userdata;
  wire::DateTime now_datetime;
  wire::Ptr<ResultRewardDto> rewardDto;

  static constexpr auto kSchema = wire::Schema<6>(  // keys 3 and 4 retired
      wire::Field<&GameResultMpo::error>(0, "error"),
      wire::Field<&GameResultMpo::userdata>(1, "userdata"),
      wire::Field<&GameResultMpo::now_datetime>(2, "now_datetime"),
      wire::Field<&GameResultMpo::rewardDto>(5, "rewardDto"));
  static constexpr auto kRequired =
      wire::Required<&GameResultMpo::userdata, &GameResultMpo::rewardDto>;
};

}  // namespace Orvessa
