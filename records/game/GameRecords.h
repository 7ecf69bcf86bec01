#pragma once
// The records around one bingo game: the rivals, the start of a game and the end-of-game
// report that the game posts.

#include "records/MessagePackObjectBase.h"
#include "records/account/UserDto.h"
#include "records/wire/Required.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <cstdint>

namespace Orvessa {

// The kind of a daubed square.
enum class MarkType : std::int32_t { Normal = 0, Exp = 1, Coin = 2 };

struct BingoMarkDto {
  MarkType markType = MarkType::Normal;

  static constexpr auto kSchema =
      wire::Schema<1>(wire::Field<&BingoMarkDto::markType>(0, "markType"));
};

// One card slot of the report.
struct CardDto {
  std::int32_t place = 0;                 // the finishing place; 0 without a bingo
  wire::RecordArray<BingoMarkDto> marks;  // one per daubed square; empty for an unplayed slot
  std::int32_t bingo = 0;

  static constexpr auto kSchema = wire::Schema<3>(wire::Field<&CardDto::place>(0, "place"),
                                                  wire::Field<&CardDto::marks>(1, "marks"),
                                                  wire::Field<&CardDto::bingo>(2, "bingo"));
};

// The end-of-game report, posted as the body of GetResultReward and RetireGame.
struct GameDataMpo : MessagePackObjectBase {
  wire::String generate_id;
  wire::IntArray used_items;  // one use count per item kind
  std::int32_t card_count = 0;
  wire::RecordArray<CardDto> cardDtos;  // always four, in slot order
  wire::String app_ver;
  std::int32_t total_time = 0;
  std::int32_t current_total_bingo = 0;
  std::int32_t history_id = 0;
  std::int32_t tutorial = 0;
  std::int32_t retry = 0;
  std::int32_t daub_alert = 0;
  std::int32_t unlimited_bingo_cion = 0;
  std::int32_t unlimited_item_grade = 0;  // a flag of 1 or 0

  static constexpr auto kSchema =
      wire::Schema<14>(wire::Field<&GameDataMpo::error>(0, "error"),
                       wire::Field<&GameDataMpo::generate_id>(1, "generate_id", wire::kSecret),
                       wire::Field<&GameDataMpo::used_items>(2, "used_items"),
                       wire::Field<&GameDataMpo::card_count>(3, "card_count"),
                       wire::Field<&GameDataMpo::cardDtos>(4, "cardDtos"),
                       wire::Field<&GameDataMpo::app_ver>(5, "app_ver"),
                       wire::Field<&GameDataMpo::total_time>(6, "total_time"),
                       wire::Field<&GameDataMpo::current_total_bingo>(7, "current_total_bingo"),
                       wire::Field<&GameDataMpo::history_id>(8, "history_id"),
                       wire::Field<&GameDataMpo::tutorial>(9, "tutorial"),
                       wire::Field<&GameDataMpo::retry>(10, "retry"),
                       wire::Field<&GameDataMpo::daub_alert>(11, "daub_alert"),
                       wire::Field<&GameDataMpo::unlimited_bingo_cion>(12, "unlimited_bingo_cion"),
                       wire::Field<&GameDataMpo::unlimited_item_grade>(13, "unlimited_item_grade"));
};

// Reply of StartGame and StartTutorialGame.
struct GamePlayHstMpo : MessagePackObjectBase {
  std::int32_t id = 0;  // sent back as GameDataMpo.history_id
  wire::Ptr<UserDto> userDto;

  static constexpr auto kSchema = wire::Schema<3>(
      wire::Field<&GamePlayHstMpo::error>(0, "error"), wire::Field<&GamePlayHstMpo::id>(1, "id"),
      wire::Field<&GamePlayHstMpo::userDto>(2, "userDto"));
  static constexpr auto kRequired = wire::Required<&GamePlayHstMpo::userDto>;
};

struct RivalDto {
  wire::String name;
  wire::String icon;  // after "image_collection_" in the collection atlas

  static constexpr auto kSchema = wire::Schema<2>(wire::Field<&RivalDto::name>(0, "name"),
                                                  wire::Field<&RivalDto::icon>(1, "icon"));
};

// Reply of GetRival: one computer rival per entry (the list may be empty).
struct RivalMpo : MessagePackObjectBase {
  wire::List<RivalDto> raivalList;

  static constexpr auto kSchema =
      wire::Schema<2>(wire::Field<&RivalMpo::error>(0, "error"),
                      wire::Field<&RivalMpo::raivalList>(1, "raivalList"));
  static constexpr auto kRequired = wire::Required<&RivalMpo::raivalList>;
};

}  // namespace Orvessa
