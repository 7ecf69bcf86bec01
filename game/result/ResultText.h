#pragma once
// The number faces of the result screens and the after-game panels: a count ("=12"), a gain
// ("+30") and a place badge ("#" with the place in large type).

#include <cstdint>
#include <string>

namespace Orvessa::Result::ResultText {

std::string Count(std::int32_t value);
std::string Gain(std::int32_t value);
std::string Place(std::int32_t place);

}  // namespace Orvessa::Result::ResultText
