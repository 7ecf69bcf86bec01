#pragma once
// The device's settings across restarts of the app in one test: each run's engine gets a store
// that forwards to one kept by the test, so what a run flushed is there for the next.

#include "engine/settings/MemorySettingsStore.h"

#include <memory>

namespace Orvessa::testing {

class DeviceSettings final : public engine::SettingsStore {
public:
  explicit DeviceSettings(engine::MemorySettingsStore& device) : m_Device(device) {}

  std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override {
    return m_Device.GetInt(key, fallback);
  }
  float GetFloat(std::string_view key, float fallback) const override {
    return m_Device.GetFloat(key, fallback);
  }
  std::string GetString(std::string_view key, std::string_view fallback) const override {
    return m_Device.GetString(key, fallback);
  }
  void SetInt(std::string_view key, std::int32_t value) override { m_Device.SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { m_Device.SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override {
    m_Device.SetString(key, value);
  }
  bool HasKey(std::string_view key) const override { return m_Device.HasKey(key); }
  void DeleteKey(std::string_view key) override { m_Device.DeleteKey(key); }
  void DeleteAll() override { m_Device.DeleteAll(); }
  void Flush() override { m_Device.Flush(); }

  static std::unique_ptr<engine::SettingsStore> For(engine::MemorySettingsStore& device) {
    return std::make_unique<DeviceSettings>(device);
  }

private:
  engine::MemorySettingsStore& m_Device;
};

}  // namespace Orvessa::testing
