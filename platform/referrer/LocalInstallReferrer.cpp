#include "platform/referrer/LocalInstallReferrer.h"

#include "platform/system/PlatformLog.h"

namespace platform {

void LocalInstallReferrer::AnswerWith(std::string reply) {
  m_behaviour = Behaviour::Answer;
  m_text = std::move(reply);
}

void LocalInstallReferrer::StaySilent() {
  m_behaviour = Behaviour::Silent;
  m_text.clear();
}

void LocalInstallReferrer::FailWith(std::string error) {
  m_behaviour = Behaviour::Fail;
  m_text = std::move(error);
}

void LocalInstallReferrer::GetReferrer(std::string_view objectName, std::string_view methodName) {
  m_calls.push_back({std::string(objectName), std::string(methodName)});
  switch (m_behaviour) {
    case Behaviour::Answer:
      LogInfo("InstallReferrer", "answering " + std::string(objectName) + "." + std::string(methodName));
      m_receivers.Post(std::string(objectName), std::string(methodName), m_text);
      return;
    case Behaviour::Silent:
      LogInfo("InstallReferrer", "silent");
      return;
    case Behaviour::Fail:
      throw PluginCallError(m_text);
  }
}

}  // namespace platform
