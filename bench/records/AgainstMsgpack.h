#pragma once
// The record decoder beside msgpack-cxx's own unpack-and-convert of the same bytes into the
// equivalent plain structs (PlainRecords.h), for any record and body. Goals: the decoder at or
// below the unpack-and-convert's time (ratio at most 1.0) and a peak heap of at most twice the
// body.

#include "bench/records/HeapCounter.h"
#include "bench/records/PlainRecords.h"
#include "records/wire/Codec.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace againstmsgpack {

inline void ReportBody(benchmark::State& state, const wire::Bytes& body) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
  state.counters["body_bytes"] = static_cast<double>(body.size());
}

// The peak of one decode, the decoded record included, what the record itself keeps, and the
// number of allocations.
template <class R>
void DecodeRecords(benchmark::State& state, const wire::Bytes& body) {
  for (auto _ : state) {
    auto record = wire::Decode<R>(body);
    benchmark::DoNotOptimize(record);
  }
  ReportBody(state, body);
  benchheap::Window window;
  auto record = wire::Decode<R>(body);
  const auto size = static_cast<double>(body.size());
  state.counters["peak_heap_per_body"] = static_cast<double>(window.Peak()) / size;
  state.counters["records_heap_per_body"] = static_cast<double>(window.Current()) / size;
  state.counters["allocations"] = static_cast<double>(window.Allocations());
}

template <class R>
void UnpackAndConvert(benchmark::State& state, const wire::Bytes& body) {
  for (auto _ : state) {
    auto plain = plainrecords::UnpackAndConvert<R>(body.data(), body.size());
    benchmark::DoNotOptimize(plain);
  }
  ReportBody(state, body);
  // The tree's zone (malloc, which the window does not see) and the converted structs are both
  // held at the end of the conversion: what is in use then is the peak.
  const std::size_t before = benchheap::ProcessHeapInUse();
  const msgpack::object_handle handle =
      msgpack::unpack(reinterpret_cast<const char*>(body.data()), body.size());
  benchheap::Window window;
  const auto plain = handle.get().as<std::shared_ptr<plainrecords::Plain<R>>>();
  const auto heap = static_cast<double>(benchheap::ProcessHeapInUse() - before);
  state.counters["peak_heap_per_body"] = heap / static_cast<double>(body.size());
  state.counters["allocations"] = static_cast<double>(window.Allocations());
}

// Both in turn within each iteration, so that a change of machine load hits both alike:
// "ratio" is the decoder's total time over the unpack-and-convert's, "median_ratio" the median
// of the per-iteration ratios.
template <class R>
void DecodeOverUnpackAndConvert(benchmark::State& state, const wire::Bytes& body) {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  Clock::duration decode{}, convert{};
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(wire::Decode<R>(body));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(plainrecords::UnpackAndConvert<R>(body.data(), body.size()));
    const auto t2 = Clock::now();
    decode += t1 - t0;
    convert += t2 - t1;
    ratios.push_back(Seconds(t1 - t0) / Seconds(t2 - t1));
  }
  state.counters["ratio"] = Seconds(decode) / Seconds(convert);
  auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  state.counters["median_ratio"] = ratios.empty() ? 0 : *middle;
}

}  // namespace againstmsgpack
