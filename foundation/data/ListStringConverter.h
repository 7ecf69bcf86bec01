#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Turns integer lists into separator-joined text and back (collection texts such as "3_14_7").
class ListStringConverter {
public:
  // The numbers in order joined by format; an absent or empty list gives the empty text.
  static std::string ConvertIntListToString(std::span<const int32_t> list, char format);
  // The reverse with "_" as the separator; one leading and one trailing "_" are ignored.
  // Throws std::invalid_argument("失敗") when a part is not a number (an empty part included).
  static std::vector<int32_t> ConvertStringToIntList(std::string_view str);
};
