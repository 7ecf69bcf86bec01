/*
 * Passes typed reads and writes to the engine's settings store, adding a flush after each write
 * and a number form for yes/no values, which the store receives as integers.
 */
#include "foundation/data/StoredSetting.h"

#include "engine/core/Engine.h"

// Looked up on each call instead of being kept, so it follows whichever engine is current.
engine::SettingsStore& StoredSetting::Store() { return engine::Engine::Current().GetSettings(); }

std::string StoredSetting::ReadString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

int32_t StoredSetting::ReadInt(std::string_view key, int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}

float StoredSetting::ReadFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}

// The default becomes 1 or 0 so that one comparison decides both cases. With a default of true, an
// absent key gives yes but a stored 2 gives no.
bool StoredSetting::ReadBool(std::string_view key, bool defaultValue) {
  // Only an exact 1 is yes; any other stored number (2 included) is no.
  return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void StoredSetting::WriteString(std::string_view key, std::string_view value) {
  auto& store = Store();
  store.SetString(key, value);
  store.Flush();
}

void StoredSetting::WriteInt(std::string_view key, int32_t value) {
  auto& store = Store();
  store.SetInt(key, value);
  store.Flush();
}

void StoredSetting::WriteFloat(std::string_view key, float value) {
  auto& store = Store();
  store.SetFloat(key, value);
  store.Flush();
}

// Goes through WriteInt and so shares its flush.
void StoredSetting::WriteBool(std::string_view key, bool value) { WriteInt(key, value ? 1 : 0); }
