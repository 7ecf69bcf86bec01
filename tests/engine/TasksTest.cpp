#include "engine/tasks/Awaitables.h"
#include "engine/testing/Headless.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace engine {
namespace {

struct Trace {
  std::vector<std::int64_t> frames;
  bool isDone = false;
  bool isCancelled = false;
};

Task<> CountFrames(Trace& trace, int waits) {
  for (int i = 0; i < waits; ++i) {
    co_await NextFrame();
    trace.frames.push_back(Engine::Current().GetTime().FrameCount());
  }
  trace.isDone = true;
}

TEST(Tasks, NextFrameResumesExactlyOneFrameLater) {
  testing::Headless h;
  Trace trace;
  h.RunFrames(2);
  Forget(CountFrames(trace, 3));  // started between frames 2 and 3
  h.RunFrames(5);
  EXPECT_EQ(trace.frames, (std::vector<std::int64_t>{3, 4, 5}));
  EXPECT_TRUE(trace.isDone);
}

Task<int> Answer() {
  co_await NextFrame();
  co_return 42;
}

Task<> Sum(std::vector<int>& out) {
  std::vector<Task<int>> tasks;
  tasks.push_back(Answer());
  tasks.push_back(Answer());
  out = co_await WhenAll(std::move(tasks));
}

TEST(Tasks, WhenAllGathersValues) {
  testing::Headless h;
  std::vector<int> out;
  Forget(Sum(out));
  h.RunFrames(2);
  EXPECT_EQ(out, (std::vector<int>{42, 42}));
}

}  // namespace
}  // namespace engine
