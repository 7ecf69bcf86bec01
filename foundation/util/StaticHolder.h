#pragma once

#include <optional>
#include <utility>

// The storage behind one of the game's static holders (GameData, TimeManager, Localization).
// The value is made on first use, never by a namespace-scope initialiser whose order C++
// leaves open, and Reset drops it so that the next use makes a fresh one: tests stay
// independent of each other. Main thread only, like the holders themselves.
template <class T>
class StaticHolder {
public:
  // The value, made with its default constructor on first use.
  T& Get() {
    if (!m_Value) {
      m_Value.emplace();
    }
    return *m_Value;
  }
  // The value, made by make() on first use.
  template <class Make>
  T& Get(Make&& make) {
    if (!m_Value) {
      m_Value.emplace(std::forward<Make>(make)());
    }
    return *m_Value;
  }
  bool HasValue() const { return m_Value.has_value(); }
  void Reset() { m_Value.reset(); }

private:
  std::optional<T> m_Value;
};
