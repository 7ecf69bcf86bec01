#pragma once
// The ad configuration: which ad source each place uses, with what chance.

#include "records/MessagePackObjectBase.h"
#include "records/wire/Schema.h"
#include "records/wire/Types.h"

#include <cstdint>

namespace Orvessa {

struct AdDto {
  std::int32_t spot = 0;     // 1 the rewarded video, 2 the interstitial
  std::int32_t type = 0;     // the ad client's position in the invoker's list
  std::int32_t percent = 0;  // the chance of this entry for its spot

  static constexpr auto kSchema =
      wire::Schema<3>(wire::Field<&AdDto::spot>(0, "spot"), wire::Field<&AdDto::type>(1, "type"),
                      wire::Field<&AdDto::percent>(2, "percent"));
};

struct AdMpo : MessagePackObjectBase {
  wire::List<AdDto> AdList;  // every spot's entries, in the order they are tried

  static constexpr auto kSchema = wire::Schema<2>(wire::Field<&AdMpo::error>(0, "error"),
                                                  wire::Field<&AdMpo::AdList>(1, "AdList"));
};

}  // namespace Orvessa
