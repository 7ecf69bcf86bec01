#include "services/InstallReferrerManager.h"

#include "services/InstallReferrerReceiver.h"

#include "engine/log/Log.h"

namespace Orvessa {

engine::Task<InstallReferrerData> InstallReferrerManager::GetInstallReferrer(float limit) {
  const std::string reply = co_await InstallReferrerReceiver::GetInstallReferrer(m_plugin, m_receivers, limit);
  engine::Log::Debug("referrerData:" + reply);
  co_return ParseInstallReferrerReply(reply);
}

}  // namespace Orvessa
