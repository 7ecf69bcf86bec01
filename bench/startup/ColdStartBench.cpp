// Cold start: from the start of the game's process to the first frame of "Title", headless,
// against the local server on loopback (the whole start-up chain: general settings, analytics,
// the retention measurement, the ads SDK and invokers, "app_open", the fade into "Title"),
// beside the bare engine's start with an empty scene in the same run: once with the SDL2
// backend linked in as the program has it (the program's process loads the same shared
// libraries), once with the engine's core alone. Each sample is a whole process, from its start
// to its end.
// Targets: at most 150 ms, and at most 3 times the bare engine's start.

#include "tests/support/ChildProcess.h"

#include "testserver/TestServer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

testserver::TestServer& Server() {
  static testserver::TestServer server;  // one server for the whole run
  static const bool isStarted = (server.Start(), true);
  (void)isStarted;
  return server;
}

void RunChild(benchmark::State& state, const std::string& program,
              const std::vector<std::string>& args) {
  for (auto _ : state) {
    if (testsupport::RunProgram(program, args, testsupport::ChildOutput::Discard) != 0) {
      state.SkipWithError("the program failed");
      return;
    }
  }
}

void BM_GameColdStartToTitle(benchmark::State& state) {
  RunChild(state, ORVESSA_PROGRAM,
           {"--headless", "--server", Server().Origin(), "--exit-on-scene", "Title"});
}
BENCHMARK(BM_GameColdStartToTitle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareEngineStart(benchmark::State& state) { RunChild(state, ORVESSA_BARE_ENGINE_SDL, {}); }
BENCHMARK(BM_BareEngineStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareEngineCoreStart(benchmark::State& state) { RunChild(state, ORVESSA_BARE_ENGINE, {}); }
BENCHMARK(BM_BareEngineCoreStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
