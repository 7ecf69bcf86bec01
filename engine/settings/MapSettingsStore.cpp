/*
 * Holds the settings in a map and tells a derived store about changes. Typed setters go through
 * Set and typed getters through Find, so key lookup and notification happen in one place. Each
 * hook runs after the map has changed, so an override that reads the map sees the new state.
 */
#include "engine/settings/MapSettingsStore.h"

namespace engine {

const SettingsValue* MapSettingsStore::Find(std::string_view key) const {
  auto found = m_Values.find(key);
  return found == m_Values.end() ? nullptr : &found->second;
}

void MapSettingsStore::Set(std::string_view key, SettingsValue value) {
  auto found = m_Values.find(key);
  if (found != m_Values.end())
    found->second = std::move(value);
  else
    m_Values.emplace(std::string(key), std::move(value));
  OnKeyChanged(key);
}

std::int32_t MapSettingsStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const SettingsValue* value = Find(key);
  // Types must match exactly, with no conversion: a key set to the float 3.0 gives the fallback
  // here, not 3.
  const auto* typed = value ? std::get_if<std::int32_t>(value) : nullptr;
  return typed ? *typed : fallback;
}

float MapSettingsStore::GetFloat(std::string_view key, float fallback) const {
  const SettingsValue* value = Find(key);
  const auto* typed = value ? std::get_if<float>(value) : nullptr;
  return typed ? *typed : fallback;
}

std::string MapSettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const SettingsValue* value = Find(key);
  const auto* typed = value ? std::get_if<std::string>(value) : nullptr;
  return typed ? *typed : std::string(fallback);
}

void MapSettingsStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void MapSettingsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void MapSettingsStore::SetString(std::string_view key, std::string_view value) {
  // The variant holds a std::string, not a view, so the text is copied before it is stored.
  Set(key, std::string(value));
}

bool MapSettingsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void MapSettingsStore::DeleteKey(std::string_view key) {
  auto found = m_Values.find(key);
  // An absent key changes nothing, so no hook runs and a backend records no work.
  if (found == m_Values.end()) return;
  m_Values.erase(found);
  OnKeyChanged(key);
}

void MapSettingsStore::DeleteAll() {
  m_Values.clear();
  OnAllDeleted();
}

}  // namespace engine
