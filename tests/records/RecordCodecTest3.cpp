// The typed record suite over records 43 to the end of AllRecords.
#include "tests/records/RecordCodecSuite.h"

namespace Orvessa::recordsuite {
using Records3Types = Slice<AllRecords, 43, 1000>::Type;
INSTANTIATE_TYPED_TEST_SUITE_P(Records3, RecordCodecTest, Records3Types, RecordNames);
}  // namespace Orvessa::recordsuite
