/*
 * Checks the static log calls by keeping a LogCapture on the stack and reading back what arrived
 * while it lived. Lines are compared whole, with their level and channel, and the same capture
 * serves writes from several threads and the minimum-level filter. That filter is set through a
 * static call, so a test that changes it has to set it back.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

TEST(Log, CaptureKeepsExactUtf8LinesWithLevelAndChannel) {
  LogCapture capture;
  Log::Error("Orvessa.HomeManager がありません。");
  Log::Warning("実行中の遷移処理があります");
  Log::Unhandled("Unhandled exception in a forgotten task: 失敗");
  EXPECT_EQ(capture.Lines(),
            (std::vector<LogLine>{
                {LogLevel::Error, LogChannel::Debug, "Orvessa.HomeManager がありません。"},
                {LogLevel::Warning, LogChannel::Debug, "実行中の遷移処理があります"},
                {LogLevel::Error, LogChannel::Unhandled,
                 "Unhandled exception in a forgotten task: 失敗"}}));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Orvessa.HomeManager がありません。"));
  EXPECT_FALSE(capture.Contains("Orvessa.HomeManager がありません"))
      << "a line matches only as a whole, byte for byte";
  EXPECT_EQ(capture.Texts(LogLevel::Error),
            (std::vector<std::string>{"Orvessa.HomeManager がありません。"}));
  EXPECT_EQ(Log::Format(capture.Lines()[2]), "[U] Unhandled exception in a forgotten task: 失敗");
}

TEST(Log, LinesFromWorkerThreadsAreNotLost) {
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i) Log::Debug("worker");
    });
  // Join before counting: 4 threads of 100 lines make the 400 expected, and an earlier count could
  // miss lines still being written.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(capture.Count("worker"), 400u);
}

TEST(Log, MinimumLevelFiltersTheDebugChannelOnly) {
  LogCapture capture;
  Log::SetMinimumLevel(LogLevel::Warning);
  Log::Info("hidden");
  Log::Unhandled("shown");
  // Back to Debug, or later tests in this process would lose their debug lines.
  Log::SetMinimumLevel(LogLevel::Debug);
  EXPECT_FALSE(capture.Contains("hidden"));
  EXPECT_TRUE(capture.Contains("shown"));
}

}  // namespace
}  // namespace engine
