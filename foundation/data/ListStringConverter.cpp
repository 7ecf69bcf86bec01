/*
 * Joins integers into text and parses such text back, strictly: one bad part rejects the whole
 * input. The two directions match only when the joining character is '_', the one separator the
 * parser knows.
 */
#include "foundation/data/ListStringConverter.h"

#include <charconv>
#include <stdexcept>

std::string ListStringConverter::ConvertIntListToString(std::span<const int32_t> list,
                                                        char format) {
  std::string text;
  for (size_t i = 0; i < list.size(); ++i) {
    // The separator goes before every number but the first, so none trails.
    if (i > 0) {
      text += format;
    }
    text += std::to_string(list[i]);
  }
  return text;
}

std::vector<int32_t> ListStringConverter::ConvertStringToIntList(std::string_view str) {
  std::vector<int32_t> list;
  if (str.empty()) {
    return list;
  }
  if (str.front() == '_') {
    str.remove_prefix(1);
  }
  // The text "_" is already empty here, and back() on an empty view is undefined. It then fails in
  // the loop as an empty part, whereas "" returned an empty list above.
  if (!str.empty() && str.back() == '_') {
    str.remove_suffix(1);
  }
  // Split at every separator; empty parts stay and fail the parse below.
  while (true) {
    // Without a further separator cut is npos, and substr then takes the whole rest as the last
    // part.
    const size_t cut = str.find('_');
    const std::string_view part = str.substr(0, cut);
    int32_t value = 0;
    // from_chars stops at the first character it cannot use, so the end test is what rejects
    // "12a". A value beyond int32_t, such as 2147483648, comes back as an error.
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc{} || end != part.data() + part.size()) {
      throw std::invalid_argument("失敗");
    }
    list.push_back(value);
    if (cut == std::string_view::npos) {
      return list;
    }
    str.remove_prefix(cut + 1);
  }
}
