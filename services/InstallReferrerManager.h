#pragma once
// Reads where this install came from: the plug-in's reply, parsed into the referrer and its two
// times. The title flow reports the result to the game server when a new player registers.

#include "services/InstallReferrerReply.h"

#include "platform/messaging/ReceiverRegistry.h"
#include "platform/referrer/InstallReferrerPlugin.h"

#include "engine/tasks/Task.h"
#include "engine/time/DateTime.h"
#include "records/wire/Types.h"

namespace Orvessa {

class InstallReferrerManager {
public:
  InstallReferrerManager(platform::InstallReferrerPlugin& plugin,
                         platform::ReceiverRegistry& receivers)
      : m_Plugin(plugin), m_Receivers(receivers) {}
  virtual ~InstallReferrerManager() = default;

  // Reports the referrer to the game server (OrvessaController::InsertInstallReferrerHistory);
  // its failures reach the caller. The title flow calls the endpoint itself.
  virtual engine::Task<> InsertInstallReferrer(wire::String generate_id, wire::String referrer,
                                               engine::DateTime click_datetime,
                                               engine::DateTime install_begin_datetime);

  // Waits at most `limit` seconds for the plug-in (the title flow passes 3). Fails with
  // InstallReferrerError on time-out or a reply of fewer than three fields.
  virtual engine::Task<InstallReferrerData> GetInstallReferrer(float limit);

  static engine::DateTime ToDateTime(double epochSeconds) {
    return EpochSecondsToDateTime(epochSeconds);
  }

private:
  platform::InstallReferrerPlugin& m_Plugin;
  platform::ReceiverRegistry& m_Receivers;
};

}  // namespace Orvessa
