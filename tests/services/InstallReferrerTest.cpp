/*
 * Follows a referrer read from the manager to the plugin and back. Each read creates an object
 * with a name of its own, passes that name and OnReceive to the plugin, and waits for a message
 * posted through the receiver registry. The manager parses the text it gets. A read ends with
 * data, a parse error or the time limit, and its object is gone one frame later. Messages are
 * delivered while frames run, so tests post first and then advance the engine.
 */
#include "services/InstallReferrerManager.h"
#include "services/InstallReferrerReceiver.h"

#include "tests/support/TaskOutcome.h"

#include "platform/messaging/ReceiverDispatch.h"
#include "platform/referrer/LocalInstallReferrer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/Headless.h"

#include <gtest/gtest.h>

namespace Orvessa {
namespace {

using engine::DateTime;
using engine::LogLevel;

class InstallReferrerTest : public ::testing::Test {
protected:
  // Joins the registry to the engine; this has to happen before a posted message can reach a
  // receiver object.
  InstallReferrerTest() { platform::ReceiverDispatch::Install(h.GetEngine(), receivers); }

  std::vector<std::string> ReceiverObjects() {
    std::vector<std::string> names;
    for (auto* root : h.GetWorld().Roots()) {
      // Filtered by prefix, so other root objects in the world do not count as receivers.
      if (root->Name().starts_with(InstallReferrerReceiver::kObjectNamePrefix))
        names.push_back(root->Name());
    }
    return names;
  }

  // The platform outlives the engine, whose receiver objects unregister when they go.
  platform::ReceiverRegistry receivers;
  platform::LocalInstallReferrer plugin{receivers};
  engine::testing::Headless h;
  InstallReferrerManager manager{plugin, receivers};
};

TEST_F(InstallReferrerTest, TheReplyReachesTheNamedReceiverAndIsParsed) {
  plugin.AnswerWith("utm_source=ads,utm_campaign=spring,1700000000,1700000123");
  const auto outcome = testsupport::Start(manager.GetInstallReferrer(3.0f));
  // The object exists before a frame has run: the plugin is called during the start and needs a
  // receiver to name.
  ASSERT_EQ(ReceiverObjects().size(), 1u);
  const std::string objectName = ReceiverObjects().front();
  EXPECT_EQ(plugin.Calls(),
            (std::vector<platform::LocalInstallReferrer::Call>{{objectName, "OnReceive"}}));
  // A change of scene during the wait must not destroy the receiver, or the answer would have
  // nowhere to go.
  EXPECT_TRUE(h.GetWorld().Roots().front()->IsKeptAcrossScenes());

  ASSERT_TRUE(h.RunUntil([&] { return outcome->isDone; }, 3));
  ASSERT_FALSE(outcome->error) << outcome->ErrorText();
  EXPECT_EQ(outcome->value.referrer, "utm_source=ads,utm_campaign=spring");
  EXPECT_EQ(outcome->value.clickDateTime, DateTime(2023, 11, 14, 22, 13, 20));
  EXPECT_EQ(outcome->value.installBeginDateTime, DateTime(2023, 11, 14, 22, 15, 23));
  EXPECT_TRUE(h.Log().Contains(
      LogLevel::Debug, "referrerData:utm_source=ads,utm_campaign=spring,1700000000,1700000123"));

  h.RunFrames(1);
  EXPECT_TRUE(ReceiverObjects().empty());
  // Destroying the object also removes its registration, so the name does not stay behind in the
  // registry.
  EXPECT_FALSE(receivers.IsRegistered(objectName, "OnReceive"));
}

TEST_F(InstallReferrerTest, EachReadHasItsOwnReceiver) {
  plugin.StaySilent();
  const auto first = testsupport::Start(manager.GetInstallReferrer(1.0f));
  const auto second = testsupport::Start(manager.GetInstallReferrer(1.0f));
  ASSERT_EQ(plugin.Calls().size(), 2u);
  EXPECT_NE(plugin.Calls()[0].objectName, plugin.Calls()[1].objectName);
  // Answers the second read only. With a shared name this message could have ended the first read
  // instead.
  receivers.Post(plugin.Calls()[1].objectName, "OnReceive", "b,0,0");
  h.RunFrames(1);
  EXPECT_FALSE(first->isDone);
  ASSERT_TRUE(second->isDone);
  EXPECT_EQ(second->value.referrer, "b");
}

TEST_F(InstallReferrerTest, AnEmptyReplyMeansNoReferrer) {
  plugin.AnswerWith("");
  const auto outcome = testsupport::Start(manager.GetInstallReferrer(3.0f));
  ASSERT_TRUE(h.RunUntil([&] { return outcome->isDone; }, 3));
  ASSERT_FALSE(outcome->error);
  EXPECT_FALSE(outcome->value.referrer);
}

TEST_F(InstallReferrerTest, AMalformedReplyFailsTheRead) {
  plugin.AnswerWith("organic");
  const auto outcome = testsupport::Start(manager.GetInstallReferrer(3.0f));
  ASSERT_TRUE(h.RunUntil([&] { return outcome->isDone; }, 3));
  EXPECT_FALSE(outcome->Succeeded());
  // The message did arrive; it is the parsing afterwards that fails, and its error becomes the
  // error of the read.
  EXPECT_EQ(outcome->ErrorText(), "install referrer reply has fewer than three fields");
}

TEST_F(InstallReferrerTest, SilenceEndsAfterTheLimitWithinOneFrame) {
  plugin.StaySilent();
  const double dt = 1.0 / 60.0;
  const double start = h.GetTime().RealTimeSinceStartup();
  const auto outcome = testsupport::Start(manager.GetInstallReferrer(3.0f));
  // 400 frames of 1/60 s are about 6.7 s, well beyond the limit, so a read that fails to end stops
  // the test here.
  ASSERT_TRUE(h.RunUntil([&] { return outcome->isDone; }, 400, dt));
  const double waited = h.GetTime().RealTimeSinceStartup() - start;
  EXPECT_GT(waited, 3.0);
  // The read ends on the first frame past the limit, so the wait lies above 3.0 s and at most one
  // frame, about 0.017 s, later. The 1e-9 allows for rounding in the summed frame times.
  EXPECT_LE(waited, 3.0 + dt + 1e-9);
  EXPECT_EQ(outcome->ErrorText(), "制限時間を超過しました。");
  h.RunFrames(1);
  EXPECT_TRUE(ReceiverObjects().empty());

  // An answer that comes after the read gave up finds no receiver.
  receivers.Post(plugin.Calls().front().objectName, "OnReceive", "late,0,0");
  // The receiver is looked up when the frame delivers the message, so the late answer ends in a
  // warning and not in the closed read.
  h.RunFrames(1);
  EXPECT_TRUE(
      h.Log().Contains(LogLevel::Warning, "[Messages] dropped message for unknown receiver " +
                                              plugin.Calls().front().objectName + ".OnReceive"));
}

TEST_F(InstallReferrerTest, AFailedPluginCallIsLoggedAndEndsByTheLimit) {
  plugin.FailWith("ClassNotFoundException");
  const auto outcome = testsupport::Start(manager.GetInstallReferrer(3.0f));
  EXPECT_TRUE(
      h.Log().Contains(LogLevel::Debug, "QV.InstallReferrer.GetReferrer : ClassNotFoundException"));
  // 170 frames of 1/60 s are about 2.83 s, still inside the limit; the next 20 pass it at about
  // 3.17 s. The plugin's failure is only logged, so the read waits out its time as it does on
  // silence.
  h.RunFrames(170);
  EXPECT_FALSE(outcome->isDone);
  ASSERT_TRUE(h.RunUntil([&] { return outcome->isDone; }, 20));
  EXPECT_EQ(outcome->ErrorText(), "制限時間を超過しました。");
}

TEST_F(InstallReferrerTest, ALimitOfZeroWaitsWithoutEnd) {
  plugin.StaySilent();
  // Calls the receiver directly, below the manager, so the outcome is the raw reply text and not
  // parsed data.
  const auto outcome =
      testsupport::Start(InstallReferrerReceiver::GetInstallReferrer(plugin, receivers, 0.0f));
  // 600 frames of half a second make 300 s, far more than the limits used elsewhere here. A limit
  // of zero therefore means none, not one that ends at once.
  h.RunFrames(600, 0.5);
  EXPECT_FALSE(outcome->isDone);
  receivers.Post(plugin.Calls().front().objectName, "OnReceive", "r,1,2");
  h.RunFrames(1);
  ASSERT_TRUE(outcome->isDone);
  EXPECT_EQ(outcome->value, "r,1,2");
}

}  // namespace
}  // namespace Orvessa
