/*
 * Checks how a scripted answer serves the asynchronous calls made on it: at once by default, or on
 * release while held. Each Start hands out an operation that the caller keeps, and the script
 * decides how it ends.
 */
#include "platform/ScriptedAnswer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ScriptedAnswerTest, AnswersAtOnceWithTheScriptedValueOrFailure) {
  ScriptedAnswer<int> answer(7);
  const auto first = answer.Start();
  ASSERT_TRUE(first.IsDone());
  EXPECT_EQ(first.Result(), 7);

  answer.FailWith("store unreachable");
  const auto second = answer.Start();
  ASSERT_TRUE(second.IsDone());
  EXPECT_TRUE(second.HasFailed());
  EXPECT_EQ(second.Error(), "store unreachable");
  EXPECT_EQ(answer.CallCount(), 2);
}

TEST(ScriptedAnswerTest, HeldCallsStayPendingUntilReleasedWithTheLatestScript) {
  ScriptedAnswer<int> answer(1);
  answer.Hold();
  const auto first = answer.Start();
  const auto second = answer.Start();
  EXPECT_FALSE(first.IsDone());
  EXPECT_TRUE(answer.HasHeldCalls());

  // Both calls began while the script said 1, yet both give 2: the value is read at release, not
  // at Start.
  answer.AnswerWith(2);
  answer.Release();
  ASSERT_TRUE(first.IsDone() && second.IsDone());
  EXPECT_EQ(first.Result(), 2);
  EXPECT_EQ(second.Result(), 2);
  EXPECT_TRUE(answer.Start().IsDone());
}

TEST(ScriptedAnswerTest, AnOperationKeepsItsFirstAnswer) {
  AsyncOperation<int> operation;
  // A copy shares its state with the original, so completing one settles both, and later answers
  // through either are ignored.
  const auto sameOperation = operation;
  operation.Complete(3);
  sameOperation.Fail("late");
  sameOperation.Complete(4);
  EXPECT_FALSE(operation.HasFailed());
  EXPECT_EQ(operation.Result(), 3);
}

}  // namespace
}  // namespace platform
