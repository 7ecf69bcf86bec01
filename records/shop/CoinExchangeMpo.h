#pragma once
// The reply of a coin-to-item exchange.

#include "records/MessagePackObjectBase.h"
#include "records/account/UserDto.h"
#include "records/wire/Required.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

namespace Orvessa {

// Reply of ExhangeCoinToItem: the account after the exchange and the items it gave, one count
// per item kind.
struct CoinExchangeMpo : MessagePackObjectBase {
  wire::Ptr<UserDto> userDto;
  wire::IntArray total_get_item = ItemConfig::ZeroPerItem();

  static constexpr auto kSchema =
      wire::Schema<3>(wire::Field<&CoinExchangeMpo::error>(0, "error"),
                      wire::Field<&CoinExchangeMpo::userDto>(1, "userDto"),
                      wire::Field<&CoinExchangeMpo::total_get_item>(2, "total_get_item"));
  static constexpr auto kRequired =
      wire::Required<&CoinExchangeMpo::userDto, &CoinExchangeMpo::total_get_item>;
};

}  // namespace Orvessa
