/*
 * Joins the plug-in read to the reply parser, and passes reports on to the game server without
 * touching the plug-in.
 */
#include "services/InstallReferrerManager.h"

#include "services/InstallReferrerReceiver.h"

#include "server/OrvessaController.h"

#include "engine/log/Log.h"

namespace Orvessa {

engine::Task<> InstallReferrerManager::InsertInstallReferrer(
    wire::String generate_id, wire::String referrer, engine::DateTime click_datetime,
    engine::DateTime install_begin_datetime) {
  co_await OrvessaController::InsertInstallReferrerHistory(
      std::move(generate_id), std::move(referrer), click_datetime, install_begin_datetime);
}

engine::Task<InstallReferrerData> InstallReferrerManager::GetInstallReferrer(float limit) {
  const std::string reply =
      co_await InstallReferrerReceiver::GetInstallReferrer(m_Plugin, m_Receivers, limit);
  // Logged before the parse, so that a reply the parser rejects with an exception still shows in
  // the log.
  engine::Log::Debug("referrerData:" + reply);
  co_return ParseInstallReferrerReply(reply);
}

}  // namespace Orvessa
