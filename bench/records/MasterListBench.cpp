// A login reply carrying thousands of master rows (about 300 KB), decoded into records and
// encoded again, beside msgpack-cxx building its own object tree of the same bytes, converting
// that tree into the equivalent plain structs, and packing the tree. Targets: decoding no
// slower than the unpack-and-convert (ratio at most 1.0) with a peak heap of at most twice the
// body; encoding no slower than msgpack-cxx's packing.

#include "bench/records/AgainstMsgpack.h"
#include "bench/records/HeapCounter.h"
#include "records/account/AccountReplies.h"
#include "records/testing/CannedReplies.h"
#include "records/wire/Codec.h"

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <memory>
#include <string>

namespace {

using namespace Orvessa;

LoginMpo MakeReply() {
  LoginMpo reply;
  reply.userDto = std::make_shared<UserDto>();
  reply.userDto->name = "プレイヤー";
  reply.now_datetime = *wire::DateTime::FromUnixTime(1'767'000'000, 123'400'000);
  reply.mstStageDtos.emplace();
  for (int i = 1; i <= 4000; ++i) {
    auto stage = std::make_shared<MstStageDto>();
    *stage = MstStageDto{i, 9, 100 * i, 30, 5, 6, 7, 8, 9, 3, 3, 3, 3, 3, 3, 1, 1 + i % 3};
    reply.mstStageDtos->push_back(stage);
  }
  reply.mst_level.emplace();
  for (int i = 1; i <= 6000; ++i) {
    auto level = std::make_shared<MstLevelDto>();
    level->level = i;
    level->exp_required = i * i * 40;
    level->tier.emplace({i % 7, 1, 2, 300});
    level->ticket = i % 50;
    reply.mst_level->push_back(level);
  }
  reply.mst_get_coin.emplace();
  reply.mst_get_exp.emplace();
  for (int i = 1; i <= 5000; ++i) {
    auto coin = std::make_shared<GetCoinDto>();
    *coin = GetCoinDto{static_cast<GetCoinDtoType>(1 + i % 3), i, 10 * i};
    reply.mst_get_coin->push_back(coin);
    auto exp = std::make_shared<MstGetExpDto>();
    *exp = MstGetExpDto{static_cast<GetExpDtoType>(1 + i % 3), i, 7 * i};
    reply.mst_get_exp->push_back(exp);
  }
  return reply;
}

const wire::Bytes& Body() {
  static const wire::Bytes bytes = wire::Encode(MakeReply());
  return bytes;
}

const char* BodyData() { return reinterpret_cast<const char*>(Body().data()); }

void ReportThroughput(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Body().size()));
  state.counters["body_bytes"] = static_cast<double>(Body().size());
}

void BM_DecodeRecords(benchmark::State& state) {
  againstmsgpack::DecodeRecords<LoginMpo>(state, Body());
}
BENCHMARK(BM_DecodeRecords);

void BM_MsgpackTreeUnpack(benchmark::State& state) {
  for (auto _ : state) {
    msgpack::object_handle handle = msgpack::unpack(BodyData(), Body().size());
    benchmark::DoNotOptimize(handle.get());
  }
  ReportThroughput(state);
  // The tree's zone lives as long as the handle, so what is in use then is its peak.
  const std::size_t before = benchheap::ProcessHeapInUse();
  msgpack::object_handle handle = msgpack::unpack(BodyData(), Body().size());
  const double heap = static_cast<double>(benchheap::ProcessHeapInUse() - before);
  state.counters["peak_heap_per_body"] = heap / static_cast<double>(Body().size());
}
BENCHMARK(BM_MsgpackTreeUnpack);

void BM_MsgpackUnpackAndConvert(benchmark::State& state) {
  againstmsgpack::UnpackAndConvert<LoginMpo>(state, Body());
}
BENCHMARK(BM_MsgpackUnpackAndConvert);

void BM_DecodeOverUnpackAndConvert(benchmark::State& state) {
  againstmsgpack::DecodeOverUnpackAndConvert<LoginMpo>(state, Body());
}
BENCHMARK(BM_DecodeOverUnpackAndConvert);

// The login reply that the local server sends an ordinary player (the canned fixture: the
// account, the stages, the levels and the gain tables of the fixture master data).
const wire::Bytes& CannedBody() {
  static const wire::Bytes bytes = wire::Encode(fixtures::LoginReply());
  return bytes;
}

void BM_CannedLoginDecodeRecords(benchmark::State& state) {
  againstmsgpack::DecodeRecords<LoginMpo>(state, CannedBody());
}
BENCHMARK(BM_CannedLoginDecodeRecords);

void BM_CannedLoginUnpackAndConvert(benchmark::State& state) {
  againstmsgpack::UnpackAndConvert<LoginMpo>(state, CannedBody());
}
BENCHMARK(BM_CannedLoginUnpackAndConvert);

void BM_CannedLoginDecodeOverUnpackAndConvert(benchmark::State& state) {
  againstmsgpack::DecodeOverUnpackAndConvert<LoginMpo>(state, CannedBody());
}
BENCHMARK(BM_CannedLoginDecodeOverUnpackAndConvert);

void BM_EncodeRecords(benchmark::State& state) {
  const auto reply = wire::Decode<LoginMpo>(Body());
  for (auto _ : state) {
    wire::Bytes bytes = wire::Encode(*reply);
    benchmark::DoNotOptimize(bytes.data());
  }
  ReportThroughput(state);
}
BENCHMARK(BM_EncodeRecords);

void BM_MsgpackPackTree(benchmark::State& state) {
  const msgpack::object_handle handle = msgpack::unpack(BodyData(), Body().size());
  for (auto _ : state) {
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, handle.get());
    benchmark::DoNotOptimize(buffer.data());
  }
  ReportThroughput(state);
}
BENCHMARK(BM_MsgpackPackTree);

}  // namespace

BENCHMARK_MAIN();
