#pragma once
// Stand-in for the store's in-app update service: answers the information request and each
// update attempt as scripted (no update available, and an attempt the player backs out of,
// unless told otherwise) and records every attempt with its options.

#include "platform/ScriptedAnswer.h"
#include "platform/update/AppUpdateService.h"

#include <vector>

namespace platform {

class LocalAppUpdate final : public AppUpdateService {
public:
  struct Attempt {
    AppUpdateInfo info;
    AppUpdateOptions options;
    bool operator==(const Attempt&) const = default;
  };

  AsyncOperation<AppUpdateInfo> RequestAppUpdateInfo() override;
  AsyncOperation<AppUpdateOutcome> StartUpdate(const AppUpdateInfo& info,
                                               const AppUpdateOptions& options) override;

  ScriptedAnswer<AppUpdateInfo>& InfoAnswer() { return m_InfoAnswer; }
  ScriptedAnswer<AppUpdateOutcome>& UpdateAnswer() { return m_UpdateAnswer; }

  int InfoRequestCount() const { return m_InfoAnswer.CallCount(); }
  const std::vector<Attempt>& Attempts() const { return m_Attempts; }

private:
  ScriptedAnswer<AppUpdateInfo> m_InfoAnswer{{UpdateAvailability::NotAvailable, 0}};
  ScriptedAnswer<AppUpdateOutcome> m_UpdateAnswer{AppUpdateOutcome::Cancelled};
  std::vector<Attempt> m_Attempts;
};

}  // namespace platform
