// The typed record suite over records 26 to 42 of AllRecords.
#include "tests/records/RecordCodecSuite.h"

namespace Orvessa::recordsuite {
using Records2Types = Slice<AllRecords, 26, 43>::Type;
INSTANTIATE_TYPED_TEST_SUITE_P(Records2, RecordCodecTest, Records2Types, RecordNames);
}  // namespace Orvessa::recordsuite
