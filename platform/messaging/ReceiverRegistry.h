#pragma once
// How a native plug-in answers the game: it names an object and one of its methods and sends
// one text. Only receivers registered here can be reached, so a plug-in can never call into
// something by an arbitrary name; a message for an unknown target is dropped with a log line.
// Plug-ins may post from their own threads; messages are delivered on the main loop, in the
// order they were posted, by DispatchPending(). The registry must outlive every registration
// (and so the engine whose objects hold them).

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class ReceiverRegistry {
public:
  using Handler = std::function<void(const std::string& message)>;

  // Keeps its receiver reachable while it lives.
  class Registration {
  public:
    Registration() = default;
    Registration(Registration&& other) noexcept { *this = std::move(other); }
    Registration& operator=(Registration&& other) noexcept;
    ~Registration() { Reset(); }
    void Reset();
    bool IsRegistered() const { return m_Registry != nullptr; }

  private:
    friend class ReceiverRegistry;
    Registration(ReceiverRegistry* registry, std::string objectName, std::string methodName)
        : m_Registry(registry),
          m_ObjectName(std::move(objectName)),
          m_MethodName(std::move(methodName)) {}
    ReceiverRegistry* m_Registry = nullptr;
    std::string m_ObjectName;
    std::string m_MethodName;
  };

  ReceiverRegistry() = default;
  ReceiverRegistry(const ReceiverRegistry&) = delete;
  ReceiverRegistry& operator=(const ReceiverRegistry&) = delete;

  // One handler per (object, method); registering the same target again replaces it.
  [[nodiscard]] Registration Register(std::string objectName, std::string methodName,
                                      Handler handler);
  bool IsRegistered(std::string_view objectName, std::string_view methodName) const;

  // Any thread.
  void Post(std::string objectName, std::string methodName, std::string message);
  // Main loop: delivers what was posted so far.
  void DispatchPending();

private:
  struct Message {
    std::string objectName;
    std::string methodName;
    std::string text;
  };
  using Key = std::pair<std::string, std::string>;

  void Unregister(const std::string& objectName, const std::string& methodName);

  std::map<Key, Handler, std::less<>> m_Receivers;
  std::mutex m_QueueMutex;  // guards m_Queue only: Post may come from a plug-in's thread
  std::vector<Message> m_Queue;
};

}  // namespace platform
