// The home data reply of a long-time player (every master list filled, news and presents with
// their texts; about 320 KB), decoded into records and encoded again, beside msgpack-cxx
// building its own object tree of the same bytes, converting it into the equivalent plain
// structs, and packing the tree. Targets as for the master lists: decoding no slower than the
// unpack-and-convert (ratio at most 1.0) with a peak heap of at most twice the body; encoding no
// slower than msgpack-cxx's packing.

#include "bench/records/AgainstMsgpack.h"
#include "bench/records/HeapCounter.h"
#include "records/home/HomeMpo.h"
#include "records/testing/CannedReplies.h"
#include "records/wire/Codec.h"

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

namespace {

const wire::Bytes& HomeBytes() {
  static const wire::Bytes bytes =
      wire::Encode(Orvessa::fixtures::HomeReply(Orvessa::fixtures::LargeHomeShape()));
  return bytes;
}

void SetThroughput(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * HomeBytes().size()));
  state.counters["body_bytes"] = static_cast<double>(HomeBytes().size());
}

void BM_HomeMpoDecodeRecords(benchmark::State& state) {
  againstmsgpack::DecodeRecords<Orvessa::HomeMpo>(state, HomeBytes());
}

void BM_HomeMpoMsgpackUnpackAndConvert(benchmark::State& state) {
  againstmsgpack::UnpackAndConvert<Orvessa::HomeMpo>(state, HomeBytes());
}

void BM_HomeMpoDecodeOverUnpackAndConvert(benchmark::State& state) {
  againstmsgpack::DecodeOverUnpackAndConvert<Orvessa::HomeMpo>(state, HomeBytes());
}

void BM_HomeMpoMsgpackTreeUnpack(benchmark::State& state) {
  const wire::Bytes& bytes = HomeBytes();
  for (auto _ : state) {
    auto handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    benchmark::DoNotOptimize(handle.get());
  }
  SetThroughput(state);
  // The tree's zone lives as long as the handle, so what is in use then is its peak.
  const std::size_t before = benchheap::ProcessHeapInUse();
  auto handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const auto heap = static_cast<double>(benchheap::ProcessHeapInUse() - before);
  state.counters["peak_heap_per_body"] = heap / static_cast<double>(bytes.size());
}

void BM_HomeMpoEncodeRecords(benchmark::State& state) {
  const auto home = wire::Decode<Orvessa::HomeMpo>(HomeBytes());
  for (auto _ : state) {
    auto bytes = wire::Encode(*home);
    benchmark::DoNotOptimize(bytes.data());
  }
  SetThroughput(state);
}

void BM_HomeMpoMsgpackPackTree(benchmark::State& state) {
  const wire::Bytes& bytes = HomeBytes();
  const auto handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (auto _ : state) {
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, handle.get());
    benchmark::DoNotOptimize(buffer.data());
  }
  SetThroughput(state);
}

// Two floors of the record decode, for reading the numbers above: msgpack-cxx's parser alone,
// with a visitor that keeps nothing (every decoder on the parser pays it), and the same parse
// with the reader's UTF-8 check of every text (what the check costs on its own).
struct TextCheckVisitor : msgpack::null_visitor {
  bool visit_str(const char* data, std::uint32_t size) {
    allValid = wire::IsUtf8(std::string_view(data, size)) && allValid;
    return true;
  }
  bool allValid = true;
};

template <class Visitor>
void ParseWith(benchmark::State& state) {
  const wire::Bytes& bytes = HomeBytes();
  for (auto _ : state) {
    Visitor visitor;
    const bool parsed =
        msgpack::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), visitor);
    benchmark::DoNotOptimize(parsed);
    benchmark::DoNotOptimize(visitor);
  }
  SetThroughput(state);
}

void BM_HomeMpoMsgpackParseOnly(benchmark::State& state) {
  ParseWith<msgpack::null_visitor>(state);
}
void BM_HomeMpoParseAndTextCheck(benchmark::State& state) { ParseWith<TextCheckVisitor>(state); }

BENCHMARK(BM_HomeMpoDecodeRecords);
BENCHMARK(BM_HomeMpoMsgpackTreeUnpack);
BENCHMARK(BM_HomeMpoMsgpackUnpackAndConvert);
BENCHMARK(BM_HomeMpoDecodeOverUnpackAndConvert);
BENCHMARK(BM_HomeMpoMsgpackParseOnly);
BENCHMARK(BM_HomeMpoParseAndTextCheck);
BENCHMARK(BM_HomeMpoEncodeRecords);
BENCHMARK(BM_HomeMpoMsgpackPackTree);

}  // namespace
