#pragma once

#include <cstdint>
#include <string>

// Small number formatting helpers shared by the screens.
class NumberUtility {
public:
  // The English ordinal suffix of a rank: "st", "nd", "rd" or "th" (11 to 20 always "th").
  static std::string GetOrdinalNumberSuffix(int32_t rank);
};
