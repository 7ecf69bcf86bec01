// The typed record suite over records 13 to 25 of AllRecords.
#include "tests/records/RecordCodecSuite.h"

namespace Orvessa::recordsuite {
using Records1Types = Slice<AllRecords, 13, 26>::Type;
INSTANTIATE_TYPED_TEST_SUITE_P(Records1, RecordCodecTest, Records1Types, RecordNames);
}  // namespace Orvessa::recordsuite
