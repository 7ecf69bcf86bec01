/*
 * Routes text messages to handlers found by object and method name. Post only queues, under a
 * mutex; DispatchPending later runs the handlers on its caller's thread. The receiver map has no
 * lock, so registering, unregistering and dispatching must stay on one thread. A Registration
 * removes its entry through Reset.
 */
#include "platform/messaging/ReceiverRegistry.h"

#include "platform/system/PlatformLog.h"

namespace platform {

ReceiverRegistry::Registration& ReceiverRegistry::Registration::operator=(
    Registration&& other) noexcept {
  // Without this test, assigning a registration to itself would unregister its own handler.
  if (this != &other) {
    Reset();
    // Leaves the source with no registry, so its own Reset no longer removes the entry that has
    // moved here.
    m_Registry = std::exchange(other.m_Registry, nullptr);
    m_ObjectName = std::move(other.m_ObjectName);
    m_MethodName = std::move(other.m_MethodName);
  }
  return *this;
}

void ReceiverRegistry::Registration::Reset() {
  // Needs the registry to be still alive. Clearing the pointer afterwards makes a second Reset do
  // nothing.
  if (m_Registry) m_Registry->Unregister(m_ObjectName, m_MethodName);
  m_Registry = nullptr;
}

ReceiverRegistry::Registration ReceiverRegistry::Register(std::string objectName,
                                                          std::string methodName, Handler handler) {
  // A second registration under the same pair of names replaces the first handler. The key is
  // built before the names are moved into the Registration.
  m_Receivers.insert_or_assign(Key{objectName, methodName}, std::move(handler));
  return Registration(this, std::move(objectName), std::move(methodName));
}

bool ReceiverRegistry::IsRegistered(std::string_view objectName,
                                    std::string_view methodName) const {
  return m_Receivers.contains(Key{objectName, methodName});
}

void ReceiverRegistry::Unregister(const std::string& objectName, const std::string& methodName) {
  m_Receivers.erase(Key{objectName, methodName});
}

void ReceiverRegistry::Post(std::string objectName, std::string methodName, std::string message) {
  const std::lock_guard lock(m_QueueMutex);
  m_Queue.push_back({std::move(objectName), std::move(methodName), std::move(message)});
}

void ReceiverRegistry::DispatchPending() {
  std::vector<Message> messages;
  {
    const std::lock_guard lock(m_QueueMutex);
    // Taking the whole queue keeps the lock short and free while handlers run. A handler may
    // therefore post again; its message waits for the next dispatch, so this loop always ends.
    messages.swap(m_Queue);
  }
  for (const auto& message : messages) {
    // Looked up per message: an earlier handler may have unregistered this one.
    const auto receiver = m_Receivers.find(Key{message.objectName, message.methodName});
    if (receiver == m_Receivers.end()) {
      LogWarning("Messages", "dropped message for unknown receiver " + message.objectName + "." +
                                 message.methodName);
      continue;
    }
    // A copy: the handler may unregister itself while it runs.
    const Handler handler = receiver->second;
    handler(message.text);
  }
}

}  // namespace platform
