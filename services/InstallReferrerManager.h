#pragma once
// Reads where this install came from: the plug-in's reply, parsed into the referrer and its two
// times. The title flow reports the result to the game server when a new player registers.

#include "services/InstallReferrerReply.h"

#include "platform/messaging/ReceiverRegistry.h"
#include "platform/referrer/InstallReferrerPlugin.h"

#include "engine/tasks/Task.h"

namespace Orvessa {

class InstallReferrerManager {
 public:
  InstallReferrerManager(platform::InstallReferrerPlugin& plugin, platform::ReceiverRegistry& receivers)
      : m_plugin(plugin), m_receivers(receivers) {}
  virtual ~InstallReferrerManager() = default;

  // Waits at most `limit` seconds for the plug-in (the title flow passes 3). Fails with
  // InstallReferrerError on time-out or a reply of fewer than three fields.
  virtual engine::Task<InstallReferrerData> GetInstallReferrer(float limit);

  static engine::DateTime ToDateTime(double epochSeconds) { return EpochSecondsToDateTime(epochSeconds); }

 private:
  platform::InstallReferrerPlugin& m_plugin;
  platform::ReceiverRegistry& m_receivers;
};

}  // namespace Orvessa
