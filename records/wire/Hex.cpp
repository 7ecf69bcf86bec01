/*
 * Encoding splits each byte into two digits, and decoding holds a pair's first digit until the
 * second one arrives.
 */
#include "records/wire/Hex.h"

#include <cctype>

namespace wire {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  // The cast is needed because tolower is undefined for negative values other than EOF.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

std::string ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xf];
  }
  return hex;
}

std::optional<Bytes> FromHex(std::string_view text) {
  Bytes bytes;
  bytes.reserve(text.size() / 2);
  // The waiting first digit of a pair, or -1 between pairs. White space leaves it alone, so "4 f"
  // still gives 4 * 16 + 15 = 79.
  int high = -1;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      continue;
    }
    const int digit = HexDigit(c);
    if (digit < 0) {
      return std::nullopt;
    }
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  if (high >= 0) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace wire
