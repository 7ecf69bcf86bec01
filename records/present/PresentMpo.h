#pragma once
// The reply to receiving a present.

#include "records/MessagePackObjectBase.h"
#include "records/account/UserDto.h"
#include "records/present/PresentDto.h"
#include "records/wire/Required.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

namespace Orvessa {

// Reply of UpdateGetPresent: the whole present list after the present was received, and the
// account. Both are required (kRequired).
struct PresentMpo : MessagePackObjectBase {
  wire::List<PresentDto> presentList;
  wire::Ptr<UserDto> userdata;

  static constexpr auto kSchema =
      wire::Schema<3>(wire::Field<&PresentMpo::error>(0, "error"),
                      wire::Field<&PresentMpo::presentList>(1, "presentList"),
                      wire::Field<&PresentMpo::userdata>(2, "userdata"));
  static constexpr auto kRequired = wire::Required<&PresentMpo::presentList, &PresentMpo::userdata>;
};

}  // namespace Orvessa
