#pragma once
// Bytes as hex text and back, for tools and log lines that show bodies.

#include "records/wire/Writer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wire {

// Two lower-case digits per byte, nothing between them.
std::string ToHex(std::span<const std::uint8_t> bytes);

// Pairs of hex digits of either case; white space between them is ignored. Nothing for any
// other character or an odd digit count.
std::optional<Bytes> FromHex(std::string_view text);

}  // namespace wire
