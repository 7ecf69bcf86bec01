// The typed record suite over records 26 to the end of AllRecords.
#include "tests/records/RecordCodecSuite.h"

namespace Orvessa::recordsuite {
using Records2Types = Slice<AllRecords, 26, 1000>::Type;
INSTANTIATE_TYPED_TEST_SUITE_P(Records2, RecordCodecTest, Records2Types, RecordNames);
}  // namespace Orvessa::recordsuite
