#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/settings/SettingsStore.h"

// The storage rules every device setting of the game shares: an absent key reads its default,
// a yes/no setting is stored as 1 or 0 and reads yes only for exactly 1, and a write is
// flushed at once so that it survives a crash.
class StoredSetting {
public:
  // The settings store of the running app.
  static engine::SettingsStore& Store();

  static std::string ReadString(std::string_view key, std::string_view defaultValue);
  static int32_t ReadInt(std::string_view key, int32_t defaultValue);
  static float ReadFloat(std::string_view key, float defaultValue);
  static bool ReadBool(std::string_view key, bool defaultValue);

  static void WriteString(std::string_view key, std::string_view value);
  static void WriteInt(std::string_view key, int32_t value);
  static void WriteFloat(std::string_view key, float value);
  static void WriteBool(std::string_view key, bool value);
};
