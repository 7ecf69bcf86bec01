#pragma once
// An event that UI widgets raise (a click, a changed value): a list of listeners called in the
// order they were added. A listener may be added under a key, so that its owner can remove it
// again or add it a second time without doubling it. Listeners may add or remove listeners
// while the event is raised; the change applies from the next raise.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using ListenerKey = std::uint64_t;

// A key naming one owner's listener: the owner's object id.
inline ListenerKey KeyOf(const Object& owner) {
  return (static_cast<ListenerKey>(owner.Id().generation) << 32) | owner.Id().index;
}

template <class... Args>
class UiEvent {
public:
  using Listener = std::function<void(Args...)>;

  // An anonymous listener; returns the key that removes it.
  ListenerKey AddListener(Listener listener) {
    const ListenerKey key = kAnonymous | m_NextAnonymous++;
    m_Listeners.push_back({key, std::move(listener)});
    return key;
  }
  // Replaces the listener already under `key`, keeping its place.
  void AddListener(ListenerKey key, Listener listener) {
    for (auto& entry : m_Listeners) {
      if (entry.first == key) {
        entry.second = std::move(listener);
        return;
      }
    }
    m_Listeners.push_back({key, std::move(listener)});
  }
  void RemoveListener(ListenerKey key) {
    std::erase_if(m_Listeners, [key](const auto& entry) { return entry.first == key; });
  }
  void RemoveAllListeners() { m_Listeners.clear(); }
  std::size_t ListenerCount() const { return m_Listeners.size(); }

  void Invoke(Args... args) const {
    const auto listeners = m_Listeners;  // a listener may change the list
    for (const auto& entry : listeners) entry.second(args...);
  }

private:
  static constexpr ListenerKey kAnonymous = ListenerKey{1} << 63;
  std::vector<std::pair<ListenerKey, Listener>> m_Listeners;
  ListenerKey m_NextAnonymous = 1;
};

}  // namespace engine
