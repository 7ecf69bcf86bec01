/*
 * Reads the bonus count with std::from_chars, which throws nothing and ignores the locale.
 */
#include "records/shop/ProductDto.h"

#include <charconv>

namespace Orvessa {

std::int32_t ProductDto::Bonus() const {
  if (!description || description->empty()) return 0;
  const std::string& text = *description;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12x" stops at the x and gives 0, as do "+5" and values beyond int32; "-5" passes as -5.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

}  // namespace Orvessa
