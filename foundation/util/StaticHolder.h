#pragma once

#include <optional>
#include <utility>

// Every static holder of the game joins this list as it is made, so that one call returns them
// all to their start state: tests start each case from a fresh game without naming the holders,
// and a holder added later is reset with the rest. Main thread only, like the holders.
class StaticHolders {
public:
  // Drops the value of every holder made so far; the next use of each makes a fresh one.
  static void ResetAll();

protected:
  StaticHolders();
  virtual ~StaticHolders();
  StaticHolders(const StaticHolders&) = delete;
  StaticHolders& operator=(const StaticHolders&) = delete;

  virtual void Reset() = 0;
};

// The storage behind one of the game's static holders (GameData, TimeManager, Localization,
// SoundManager, ...). The value is made on first use, never by a namespace-scope initialiser
// whose order C++ leaves open, and Reset drops it so that the next use makes a fresh one.
// Define it as a function-local static next to the state it keeps; it joins StaticHolders.
template <class T>
class StaticHolder final : public StaticHolders {
public:
  StaticHolder() = default;
  ~StaticHolder() override = default;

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
  void Reset() override { m_Value.reset(); }

private:
  std::optional<T> m_Value;
};
