// The frame loop's own cost: one frame with 10,000 live objects that each have an Update and
// 10,000 tasks that wait for the next frame, on the headless backend.

#include "engine/tasks/Awaitables.h"
#include "engine/testing/Headless.h"

#include <benchmark/benchmark.h>

namespace {

class Counter final : public engine::Component {
public:
  explicit Counter(std::int64_t& total) : m_Total(&total) {}

protected:
  void Update() override { ++*m_Total; }

private:
  std::int64_t* m_Total;
};

engine::Task<> EveryFrame(std::int64_t& total) {
  for (;;) {
    co_await engine::NextFrame();
    ++total;
  }
}

void BM_Frame(benchmark::State& state) {
  const auto objects = static_cast<int>(state.range(0));
  const auto tasks = static_cast<int>(state.range(1));
  engine::Log::SetStderrEnabled(false);
  {
    engine::testing::Headless h;
    std::int64_t updates = 0;
    std::int64_t resumes = 0;
    for (int i = 0; i < objects; ++i)
      h.GetWorld().CreateObject("Object").AddComponent<Counter>(updates);
    for (int i = 0; i < tasks; ++i) engine::Forget(EveryFrame(resumes));
    h.RunFrames(2);  // every Start done, every task waiting
    for (auto _ : state) h.RunFrames(1);
    benchmark::DoNotOptimize(updates + resumes);
    state.counters["updates/frame"] = static_cast<double>(objects);
    state.counters["resumes/frame"] = static_cast<double>(tasks);
  }
  engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_Frame)->Args({10'000, 10'000})->Args({0, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
