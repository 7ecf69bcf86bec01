/*
 * Posts text messages addressed by object and method name, and checks that they wait in a queue
 * until DispatchPending hands them to the registered callback. The install referrer tests use the
 * same registry: the plug-in answers by posting to the receiver named in the call.
 */
#include "platform/messaging/ReceiverRegistry.h"
#include "platform/referrer/LocalInstallReferrer.h"

#include <gtest/gtest.h>

#include <thread>

namespace platform {
namespace {

TEST(ReceiverRegistryTest, DeliversPostedMessagesOnDispatchInOrder) {
  ReceiverRegistry registry;
  std::vector<std::string> received;
  // The returned registration must be kept, because the receiver is reachable only as long as it
  // is held.
  const auto registration = registry.Register(
      "Receiver_1", "OnReceive", [&](const std::string& text) { received.push_back(text); });

  std::thread plugin([&] { registry.Post("Receiver_1", "OnReceive", "from a plug-in thread"); });
  // Joining before the second post settles which message is first in the queue.
  plugin.join();
  registry.Post("Receiver_1", "OnReceive", "second");
  EXPECT_TRUE(received.empty()) << "nothing arrives before the main loop dispatches";

  registry.DispatchPending();
  EXPECT_EQ(received, (std::vector<std::string>{"from a plug-in thread", "second"}));
  // A second dispatch finds nothing, so each message is delivered once.
  registry.DispatchPending();
  EXPECT_EQ(received.size(), 2u);
}

TEST(ReceiverRegistryTest, OnlyTheRegisteredObjectAndMethodAreReachable) {
  ReceiverRegistry registry;
  int calls = 0;
  auto registration =
      registry.Register("Receiver_1", "OnReceive", [&](const std::string&) { ++calls; });

  // Object and method must both match; a message for anyone else is dropped without an error.
  registry.Post("Receiver_1", "OnOther", "x");
  registry.Post("Receiver_2", "OnReceive", "x");
  registry.DispatchPending();
  EXPECT_EQ(calls, 0);

  registration.Reset();
  EXPECT_FALSE(registry.IsRegistered("Receiver_1", "OnReceive"));
  registry.Post("Receiver_1", "OnReceive", "after the receiver went");
  registry.DispatchPending();
  EXPECT_EQ(calls, 0);
}

TEST(ReceiverRegistryTest, AReceiverMayUnregisterItselfWhileHandlingAMessage) {
  ReceiverRegistry registry;
  std::vector<std::string> received;
  // Declared before it is assigned, so that the callback can capture it by reference and reset it.
  ReceiverRegistry::Registration registration;
  registration = registry.Register("Receiver_1", "OnReceive", [&](const std::string& text) {
    received.push_back(text);
    registration.Reset();
  });
  registry.Post("Receiver_1", "OnReceive", "one");
  registry.Post("Receiver_1", "OnReceive", "two");
  // "two" was queued before the reset and is still dropped, so the registration is looked up for
  // each message and not once per dispatch.
  registry.DispatchPending();
  EXPECT_EQ(received, std::vector<std::string>{"one"});
}

TEST(LocalInstallReferrerTest, AnswersStaysSilentOrFailsAsScripted) {
  ReceiverRegistry registry;
  LocalInstallReferrer plugin(registry);
  std::vector<std::string> received;
  const auto registration = registry.Register(
      "R", "OnReceive", [&](const std::string& text) { received.push_back(text); });

  plugin.AnswerWith("utm_source=shop,1700000000,1700000100");
  plugin.GetReferrer("R", "OnReceive");
  plugin.StaySilent();
  plugin.GetReferrer("R", "OnReceive");
  registry.DispatchPending();
  EXPECT_EQ(received, std::vector<std::string>{"utm_source=shop,1700000000,1700000100"});

  plugin.FailWith("class not found");
  // A failing plug-in throws at the call itself, whereas a silent one returns and simply never
  // posts.
  EXPECT_THROW(plugin.GetReferrer("R", "OnReceive"), PluginCallError);
  // The silent and the failed call are recorded as well as the answered one.
  EXPECT_EQ(plugin.Calls().size(), 3u);
  EXPECT_EQ(plugin.Calls().front(), (LocalInstallReferrer::Call{"R", "OnReceive"}));
}

}  // namespace
}  // namespace platform
