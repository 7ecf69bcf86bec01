// What hostile replies cost the client. A list of two million empty rows (one byte each on the
// wire, each standing for a whole record made by its constructor) must fail within the decoder's
// memory budget; two million nil rows decode within it and their log line is cut; a map of
// 320,000 keys decodes in about four times the time of one of 80,000 (no check of every key
// against every earlier one).
//
// Targets: peak_heap_per_body at most Decoder::kBudgetPerBodyByte (32) and a little for the
// allocator's own headers; the log line at most the cut and its tail; time_ratio near 4.

#include "bench/records/HeapCounter.h"
#include "records/account/AccountReplies.h"
#include "records/testing/CannedReplies.h"
#include "records/wire/Codec.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

namespace {

using namespace Orvessa;

constexpr std::uint32_t kTwoMillion = 2'000'000;
// The cut of the exchange log line (WebRequest::kMaxLogJsonBytes).
constexpr std::size_t kLogCut = 64 * 1024;

void ReportBody(benchmark::State& state, const wire::Bytes& body) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
  state.counters["body_bytes"] = static_cast<double>(body.size());
  state.counters["budget_bytes"] = static_cast<double>(wire::Decoder::MemoryBudget(body.size()));
}

// Decodes and renders the log line's JSON once, inside a heap window.
template <class Record>
void ReportPeak(benchmark::State& state, const wire::Bytes& body) {
  bool failed = false;
  std::size_t lineBytes = 0;
  benchheap::Window window;
  try {
    const auto record = wire::Decode<Record>(body);
    lineBytes = wire::ToJsonText(record, kLogCut).size();
  } catch (const wire::DecodeError&) {
    failed = true;
  }
  state.counters["peak_heap_per_body"] =
      static_cast<double>(window.Peak()) / static_cast<double>(body.size());
  state.counters["failed_cleanly"] = failed ? 1 : 0;
  state.counters["log_line_bytes"] = static_cast<double>(lineBytes);
}

void BM_TwoMillionEmptyRows(benchmark::State& state) {
  const wire::Bytes body = fixtures::LoginReplyOfRows(kTwoMillion, 0x90);
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(wire::Decode<LoginMpo>(body));
    } catch (const wire::DecodeError& error) {
      benchmark::DoNotOptimize(error.what());
    }
  }
  ReportBody(state, body);
  ReportPeak<LoginMpo>(state, body);
}
BENCHMARK(BM_TwoMillionEmptyRows)->Unit(benchmark::kMillisecond);

void BM_TwoMillionNilRowsAndTheirLogLine(benchmark::State& state) {
  const wire::Bytes body = fixtures::LoginReplyOfRows(kTwoMillion, 0xc0);
  for (auto _ : state) {
    const auto record = wire::Decode<LoginMpo>(body);
    benchmark::DoNotOptimize(wire::ToJsonText(record, kLogCut));
  }
  ReportBody(state, body);
  ReportPeak<LoginMpo>(state, body);
}
BENCHMARK(BM_TwoMillionNilRowsAndTheirLogLine)->Unit(benchmark::kMillisecond);

// A record of one int map, as the result reward's ticket map.
struct MapRecord {
  wire::IntMap map;
  static constexpr auto kSchema = wire::Schema<1>(wire::Field<&MapRecord::map>(0, "map"));
};

// Its bytes with `keys` distinct keys.
wire::Bytes MapWithKeys(std::int32_t keys) {
  wire::Bytes bytes;
  wire::Writer writer(bytes);
  writer.ArrayHeader(1);
  writer.MapHeader(static_cast<std::uint32_t>(keys));
  for (std::int32_t key = 0; key < keys; ++key) {
    writer.Int32(key * 7);
    writer.Int32(key);
  }
  return bytes;
}

void BM_DecodeMapKeys(benchmark::State& state) {
  const wire::Bytes body = MapWithKeys(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(wire::Decode<MapRecord>(body));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_DecodeMapKeys)->Arg(80'000)->Arg(320'000)->Unit(benchmark::kMillisecond);

// The best of a few decodes of one body, in seconds.
double BestDecodeSeconds(const wire::Bytes& body, int runs) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(wire::Decode<MapRecord>(body));
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// The time of 320,000 keys over that of 80,000: 4 for a linear check, 16 for a quadratic one.
void BM_MapKeysTimeRatio(benchmark::State& state) {
  const wire::Bytes small = MapWithKeys(80'000);
  const wire::Bytes large = MapWithKeys(320'000);
  double ratio = 0;
  for (auto _ : state) {
    ratio = BestDecodeSeconds(large, 5) / BestDecodeSeconds(small, 5);
  }
  state.counters["time_ratio"] = ratio;
}
BENCHMARK(BM_MapKeysTimeRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
