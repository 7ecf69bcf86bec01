#pragma once
// Stand-in for the install-referrer plug-in: answers each call with the scripted text, stays
// silent, or fails the call, as a test scripts it. The answer is posted to the registry and
// reaches the receiver at the next dispatch of the main loop, as a real plug-in's would.

#include "platform/messaging/ReceiverRegistry.h"
#include "platform/referrer/InstallReferrerPlugin.h"

#include <string>
#include <vector>

namespace platform {

class LocalInstallReferrer final : public InstallReferrerPlugin {
public:
  struct Call {
    std::string objectName;
    std::string methodName;
    bool operator==(const Call&) const = default;
  };

  explicit LocalInstallReferrer(ReceiverRegistry& receivers) : m_Receivers(receivers) {}

  void GetReferrer(std::string_view objectName, std::string_view methodName) override;

  // Script for the calls from now on (the default answers an empty text: no referrer).
  void AnswerWith(std::string reply);
  void StaySilent();
  void FailWith(std::string error);

  const std::vector<Call>& Calls() const { return m_Calls; }

private:
  enum class Behaviour { Answer, Silent, Fail };

  ReceiverRegistry& m_Receivers;
  Behaviour m_Behaviour = Behaviour::Answer;
  std::string m_Text;  // the reply, or the failure text
  std::vector<Call> m_Calls;
};

}  // namespace platform
