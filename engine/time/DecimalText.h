#pragma once

#include <cstdint>
#include <string>

namespace engine::detail {

// Appends `value` in decimal, zero-padded to at least `minDigits`: the one number writer of the
// time texts, so that they never depend on the locale.
inline void AppendDecimal(std::string& out, std::uint64_t value, int minDigits) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  out.append(minDigits > count ? static_cast<std::size_t>(minDigits - count) : 0, '0');
  while (count > 0) {
    out += digits[--count];
  }
}

}  // namespace engine::detail
