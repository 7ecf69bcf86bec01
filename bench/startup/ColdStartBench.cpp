// Cold start: from the start of the game's process to the first frame of "Title", headless,
// against the local server on loopback (the whole start-up chain: general settings, analytics,
// the retention measurement, the ads SDK and invokers, "app_open", the fade into "Title"),
// beside two floors in the same run: the bare engine's start with an empty scene (once with the
// SDL2 backend linked in as the program has it, once with the engine's core alone) and the
// process floor, `orvessa --help` (the same program loaded, its options read, nothing started).
// Each sample is a whole process, from its start to its end.
// Targets: at most 150 ms, and at most 3 times the bare engine's start.
//
// Also the game's resident memory at Home: a new player's process through the title, the
// tutorial game and the home screen's start-up, its resident set sampled until it ends there,
// beside the bare engine's.

#include "tests/support/ChildProcess.h"

#include "testserver/TestServer.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

testserver::TestServer& Server() {
  static testserver::TestServer server;  // one server for the whole run
  static const bool isStarted = (server.Start(), true);
  (void)isStarted;
  return server;
}

const std::vector<std::string>& ColdStartArgs() {
  static const std::vector<std::string> args = {"--headless", "--server", Server().Origin(),
                                                "--exit-on-scene", "Title"};
  return args;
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
  RunChild(state, ORVESSA_PROGRAM, ColdStartArgs());
}
BENCHMARK(BM_GameColdStartToTitle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareEngineStart(benchmark::State& state) { RunChild(state, ORVESSA_BARE_ENGINE_SDL, {}); }
BENCHMARK(BM_BareEngineStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareEngineCoreStart(benchmark::State& state) { RunChild(state, ORVESSA_BARE_ENGINE, {}); }
BENCHMARK(BM_BareEngineCoreStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProgramHelp(benchmark::State& state) { RunChild(state, ORVESSA_PROGRAM, {"--help"}); }
BENCHMARK(BM_ProgramHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three in turn within each iteration, so that a change of machine load hits all alike:
// the cold start over the bare engine's start and over the process floor.
void BM_ColdStartOverFloors(benchmark::State& state) {
  Clock::duration game{}, bare{}, help{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const int gameStatus = testsupport::RunProgram(ORVESSA_PROGRAM, ColdStartArgs(),
                                                   testsupport::ChildOutput::Discard);
    const auto t1 = Clock::now();
    const int bareStatus =
        testsupport::RunProgram(ORVESSA_BARE_ENGINE_SDL, {}, testsupport::ChildOutput::Discard);
    const auto t2 = Clock::now();
    const int helpStatus =
        testsupport::RunProgram(ORVESSA_PROGRAM, {"--help"}, testsupport::ChildOutput::Discard);
    const auto t3 = Clock::now();
    if (gameStatus != 0 || bareStatus != 0 || helpStatus != 0) {
      state.SkipWithError("a program failed");
      return;
    }
    game += t1 - t0;
    bare += t2 - t1;
    help += t3 - t2;
  }
  state.counters["over_bare_engine"] = Seconds(game) / Seconds(bare);
  state.counters["over_help"] = Seconds(game) / Seconds(help);
}
BENCHMARK(BM_ColdStartOverFloors)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// A child's resident set: sampled every millisecond while it runs (the last sample is what it
// held when it finished its work), and its peak from the kernel once it has ended.
struct ResidentSet {
  double lastMb = 0;
  double peakMb = 0;
  int status = -1;
};

ResidentSet RunAndSample(const std::string& program, const std::vector<std::string>& args) {
  const pid_t child = testsupport::StartProgram(program, args, testsupport::ChildOutput::Discard);
  ResidentSet set;
  if (child < 0) return set;
  const double pageMb = static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
  const std::string statm = "/proc/" + std::to_string(child) + "/statm";
  for (;;) {
    int status = 0;
    rusage usage{};
    const pid_t ended = wait4(child, &status, WNOHANG, &usage);
    if (ended == child) {
      set.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes
      set.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return set;
    }
    if (ended < 0) return set;
    std::ifstream in(statm);
    long pages = 0, resident = 0;
    // A process that is ending reports nothing resident; keep the sample before it.
    if (in >> pages >> resident && resident > 0)
      set.lastMb = static_cast<double>(resident) * pageMb;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// A new player's way to Home: the terms, the tutorial game and the home screen's start-up with
// its first login bonus, as the screenshot script of the home screen walks it.
fs::path HomeScript(const fs::path& folder) {
  const fs::path file = folder / "to-home.script";
  std::ofstream(file) << "wait-scene Title\ntap StartButton\ntap AcceptButton\nwait-scene Game\n"
                         "autoplay\nwait-result\nleave-result\nwait-scene Home\n"
                         "wait-log LoginBonusDialog.Open\nwait 1\ntap ReceiveButton\nwait 1\n"
                         "tap CloseButton\nwait-log Home: start-up done\nwait 1\n";
  return file;
}

void BM_GameResidentMemoryAtHome(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("orvessa-rss-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path script = HomeScript(folder);
  ResidentSet game, bare;
  int run = 0;
  for (auto _ : state) {
    const fs::path data = folder / ("data-" + std::to_string(++run));  // a new player each time
    game = RunAndSample(ORVESSA_PROGRAM, {"--headless", "--server", Server().Origin(), "--data-dir",
                                          data.string(), "--script", script.string()});
    bare = RunAndSample(ORVESSA_BARE_ENGINE_SDL, {});
    if (game.status != 0 || bare.status != 0) {
      state.SkipWithError("a program failed");
      break;
    }
  }
  fs::remove_all(folder);
  state.counters["rss_at_home_mb"] = game.lastMb;
  state.counters["peak_rss_mb"] = game.peakMb;
  state.counters["bare_engine_peak_rss_mb"] = bare.peakMb;
}
BENCHMARK(BM_GameResidentMemoryAtHome)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
