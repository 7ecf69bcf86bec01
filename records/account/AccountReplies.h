#pragma once
// The replies that carry the account outside the home data and the game: login and
// registration, the small account operations, and the account transfer.

#include "records/MessagePackObjectBase.h"
#include "records/account/UserDto.h"
#include "records/master/GainMasters.h"
#include "records/master/StageMasters.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <cstdint>

namespace Orvessa {

// The store's update information, nested in the login reply.
struct AppUpdateDto {
  bool force = false;      // the update is mandatory: the prompt has no close button
  wire::String store_ver;  // the store's version text, shown in the prompt

  static constexpr auto kSchema =
      wire::Schema<2>(wire::Field<&AppUpdateDto::force>(0, "force"),
                      wire::Field<&AppUpdateDto::store_ver>(1, "store_ver"));
};

// Reply of UserRegister and UserLogin. In a login reply, no userDto means the account has moved
// to another device.
struct LoginMpo : MessagePackObjectBase {
  wire::Ptr<UserDto> userDto;
  wire::Ptr<AppUpdateDto> updateDto;
  wire::DateTime now_datetime;  // starts the server clock
  wire::List<GetCoinDto> mst_get_coin;
  wire::List<MstGetExpDto> mst_get_exp;
  wire::List<MstStageDto> mstStageDtos;
  wire::List<MstLevelDto> mst_level;

  static constexpr auto kSchema = wire::Schema<8>(
      wire::Field<&LoginMpo::error>(0, "error"), wire::Field<&LoginMpo::userDto>(1, "userDto"),
      wire::Field<&LoginMpo::updateDto>(2, "updateDto"),
      wire::Field<&LoginMpo::now_datetime>(3, "now_datetime"),
      wire::Field<&LoginMpo::mst_get_coin>(4, "mst_get_coin"),
      wire::Field<&LoginMpo::mst_get_exp>(5, "mst_get_exp"),
      wire::Field<&LoginMpo::mstStageDtos>(6, "mstStageDtos"),
      wire::Field<&LoginMpo::mst_level>(7, "mst_level"));
};

// How often the player has bought one sale product.
struct PurchasedSaleItemDto {
  wire::String product_id;
  std::int32_t count = 0;

  static constexpr auto kSchema =
      wire::Schema<2>(wire::Field<&PurchasedSaleItemDto::product_id>(0, "product_id"),
                      wire::Field<&PurchasedSaleItemDto::count>(1, "count"));
};

// Reply of the small account operations, and the body of the debug account update.
struct UserDataMpo : MessagePackObjectBase {
  wire::Ptr<UserDto> userdata;
  wire::DateTime now_datetime;
  wire::List<PurchasedSaleItemDto> purchasedSaleItemDtos;

  static constexpr auto kSchema =
      wire::Schema<4>(wire::Field<&UserDataMpo::error>(0, "error"),
                      wire::Field<&UserDataMpo::userdata>(1, "userdata"),
                      wire::Field<&UserDataMpo::now_datetime>(2, "now_datetime"),
                      wire::Field<&UserDataMpo::purchasedSaleItemDtos>(3, "purchasedSaleItemDtos"));
};

// Reply of RegisterTakeOver, ChangePassword and GetTakeOver. A nil or empty takeover_id after a
// password change, or generate_id after a transfer, means the operation failed.
struct TakeOverMpo : MessagePackObjectBase {
  wire::String takeover_id;
  wire::String password;
  wire::String generate_id;
  std::int32_t delete_request_status = 0;
  wire::String pulbic_id;

  static constexpr auto kSchema =
      wire::Schema<6>(wire::Field<&TakeOverMpo::error>(0, "error"),
                      wire::Field<&TakeOverMpo::takeover_id>(1, "takeover_id", wire::kSecret),
                      wire::Field<&TakeOverMpo::password>(2, "password", wire::kSecret),
                      wire::Field<&TakeOverMpo::generate_id>(3, "generate_id", wire::kSecret),
                      wire::Field<&TakeOverMpo::delete_request_status>(4, "delete_request_status"),
                      wire::Field<&TakeOverMpo::pulbic_id>(5, "pulbic_id"));
};

// Carried by no endpoint; kept for the formatter table.
struct TakeOverDto {
  std::int32_t id = 0;
  std::int32_t user_id = 0;
  wire::String takeover_id;
  wire::String password;
  wire::String generate_id;
  std::int32_t delete_request_status = 0;  // not on the wire

  static constexpr auto kSchema = wire::Schema<5>(
      wire::Field<&TakeOverDto::id>(0, "id"), wire::Field<&TakeOverDto::user_id>(1, "user_id"),
      wire::Field<&TakeOverDto::takeover_id>(2, "takeover_id", wire::kSecret),
      wire::Field<&TakeOverDto::password>(3, "password", wire::kSecret),
      wire::Field<&TakeOverDto::generate_id>(4, "generate_id", wire::kSecret));
};

// Carried by no endpoint; kept for the formatter table.
struct ReturnTicketDto {
  std::int32_t place = 0;
  std::int32_t rate = 0;

  static constexpr auto kSchema = wire::Schema<2>(wire::Field<&ReturnTicketDto::place>(0, "place"),
                                                  wire::Field<&ReturnTicketDto::rate>(1, "rate"));
};

}  // namespace Orvessa
