#include "foundation/util/NumberUtility.h"

std::string NumberUtility::GetOrdinalNumberSuffix(int32_t rank) {
  if (rank >= 11 && rank <= 20) {
    return "th";
  }
  // The remainder keeps the sign of rank, so -1 gives "th" as a negative remainder matches none.
  switch (rank % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}
