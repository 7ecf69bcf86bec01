#pragma once
// MapSettingsStore: the in-memory part that both settings backends share.

#include "engine/settings/SettingsStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SettingsValue = std::variant<std::int32_t, float, std::string>;

// Keeps every value in a typed map and applies the read rules (absent or other type: the
// fallback). A backend that persists hears of each change through the two hooks.
class MapSettingsStore : public SettingsStore {
public:
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

protected:
  using ValueMap = std::map<std::string, SettingsValue, std::less<>>;
  const ValueMap& Values() const { return m_Values; }
  ValueMap& MutableValues() { return m_Values; }
  virtual void OnKeyChanged(std::string_view key) { (void)key; }
  virtual void OnAllDeleted() {}

private:
  const SettingsValue* Find(std::string_view key) const;
  void Set(std::string_view key, SettingsValue value);

  ValueMap m_Values;
};

}  // namespace engine
