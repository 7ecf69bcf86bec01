#pragma once
// SettingsStore: the device's key-value store of the player's settings.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Integers, floats and texts by key. Writes and deletes change the store at once for every
// later read; Flush makes them durable. A read of an absent key, or of a key that holds another
// type, gives the caller's default. Main thread only.
class SettingsStore {
public:
  virtual ~SettingsStore() = default;

  virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes every change since the last flush, all or nothing. A failure is logged and the
  // changes stay pending for the next flush.
  virtual void Flush() = 0;
};

}  // namespace engine
