// Compiled by CTest only (not part of the suite): a record whose key list is wrong must not
// compile. RECORD_KEYS picks the case.
#include "records/wire/Schema.h"

#include <cstdint>

struct Row {
  std::int32_t a = 0;
  std::int32_t b = 0;
#if RECORD_KEYS == 1  // valid: the control case
  static constexpr auto kSchema =
      wire::Schema<3>(wire::Field<&Row::a>(0, "a"), wire::Field<&Row::b>(2, "b"));
#elif RECORD_KEYS == 2  // not ascending
  static constexpr auto kSchema =
      wire::Schema<3>(wire::Field<&Row::a>(1, "a"), wire::Field<&Row::b>(1, "b"));
#else                   // a key beyond the element count
  static constexpr auto kSchema =
      wire::Schema<2>(wire::Field<&Row::a>(0, "a"), wire::Field<&Row::b>(2, "b"));
#endif
};

static_assert(wire::RecordInfo<Row>::kElementCount > 0);

int main() { return 0; }
