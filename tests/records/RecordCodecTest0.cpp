// The typed record suite over the first 13 records of AllRecords.
#include "tests/records/RecordCodecSuite.h"

namespace Orvessa::recordsuite {
using Records0Types = Slice<AllRecords, 0, 13>::Type;
INSTANTIATE_TYPED_TEST_SUITE_P(Records0, RecordCodecTest, Records0Types, RecordNames);
}  // namespace Orvessa::recordsuite
