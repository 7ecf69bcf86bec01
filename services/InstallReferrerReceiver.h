#pragma once
// Receives the install-referrer plug-in's one answer. Each read makes its own receiver object
// with a unique name, registers that name's "OnReceive" with the plug-ins' receiver registry,
// calls the plug-in and waits for the answer; the object survives scene changes (a read begun
// on the title scene ends after the change to the game) and goes when the read ends.

#include "platform/messaging/ReceiverRegistry.h"
#include "platform/referrer/InstallReferrerPlugin.h"

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

#include <string>

namespace Orvessa {

class InstallReferrerReceiver final : public engine::Component {
public:
  static constexpr const char* kObjectNamePrefix = "InstallReferrerReceiver_";
  static constexpr const char* kMethodName = "OnReceive";

  // The plug-in's reply text. Fails with InstallReferrerError "制限時間を超過しました。" when no
  // answer came within `limit` seconds of real time (monotonic); a limit of 0 or less waits
  // without end. A failed plug-in call is logged and then ends by the limit.
  static engine::Task<std::string> GetInstallReferrer(platform::InstallReferrerPlugin& plugin,
                                                      platform::ReceiverRegistry& receivers,
                                                      float limit);

  // Called by the plug-in through the registry.
  void OnReceive(const std::string& text);

  std::string message;
  bool isReceived = false;

protected:
  void OnDestroy() override { m_Registration.Reset(); }

private:
  platform::ReceiverRegistry::Registration m_Registration;
};

}  // namespace Orvessa
