#include "platform/messaging/ReceiverRegistry.h"

#include "platform/system/PlatformLog.h"

namespace platform {

ReceiverRegistry::Registration& ReceiverRegistry::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    Reset();
    m_registry = std::exchange(other.m_registry, nullptr);
    m_objectName = std::move(other.m_objectName);
    m_methodName = std::move(other.m_methodName);
  }
  return *this;
}

void ReceiverRegistry::Registration::Reset() {
  if (m_registry) m_registry->Unregister(m_objectName, m_methodName);
  m_registry = nullptr;
}

ReceiverRegistry::Registration ReceiverRegistry::Register(std::string objectName, std::string methodName,
                                                          Handler handler) {
  m_receivers.insert_or_assign(Key{objectName, methodName}, std::move(handler));
  return Registration(this, std::move(objectName), std::move(methodName));
}

bool ReceiverRegistry::IsRegistered(std::string_view objectName, std::string_view methodName) const {
  return m_receivers.contains(Key{objectName, methodName});
}

void ReceiverRegistry::Unregister(const std::string& objectName, const std::string& methodName) {
  m_receivers.erase(Key{objectName, methodName});
}

void ReceiverRegistry::Post(std::string objectName, std::string methodName, std::string message) {
  const std::lock_guard lock(m_queueMutex);
  m_queue.push_back({std::move(objectName), std::move(methodName), std::move(message)});
}

void ReceiverRegistry::DispatchPending() {
  std::vector<Message> messages;
  {
    const std::lock_guard lock(m_queueMutex);
    messages.swap(m_queue);
  }
  for (const auto& message : messages) {
    // Looked up per message: an earlier handler may have unregistered this one.
    const auto receiver = m_receivers.find(Key{message.objectName, message.methodName});
    if (receiver == m_receivers.end()) {
      LogWarning("Messages", "dropped message for unknown receiver " + message.objectName + "." + message.methodName);
      continue;
    }
    // A copy: the handler may unregister itself while it runs.
    const Handler handler = receiver->second;
    handler(message.text);
  }
}

}  // namespace platform
