/*
 * Plays the scripted behaviour for each referrer call, where the last of the three script methods
 * called decides how m_Text is used.
 */
#include "platform/referrer/LocalInstallReferrer.h"

#include "platform/system/PlatformLog.h"

namespace platform {

void LocalInstallReferrer::AnswerWith(std::string reply) {
  m_Behaviour = Behaviour::Answer;
  m_Text = std::move(reply);
}

void LocalInstallReferrer::StaySilent() {
  m_Behaviour = Behaviour::Silent;
  m_Text.clear();
}

void LocalInstallReferrer::FailWith(std::string error) {
  m_Behaviour = Behaviour::Fail;
  m_Text = std::move(error);
}

void LocalInstallReferrer::GetReferrer(std::string_view objectName, std::string_view methodName) {
  // Recorded before the behaviour is chosen, so silent and failing calls also show up in Calls().
  m_Calls.push_back({std::string(objectName), std::string(methodName)});
  switch (m_Behaviour) {
    case Behaviour::Answer:
      LogInfo("InstallReferrer",
              "answering " + std::string(objectName) + "." + std::string(methodName));
      // Only queues the text; the receiver runs later, from DispatchPending().
      m_Receivers.Post(std::string(objectName), std::string(methodName), m_Text);
      return;
    case Behaviour::Silent:
      LogInfo("InstallReferrer", "silent");
      return;
    case Behaviour::Fail:
      throw PluginCallError(m_Text);
  }
}

}  // namespace platform
