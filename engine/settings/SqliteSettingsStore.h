#pragma once
// SqliteSettingsStore: the settings store kept in one SQLite file.

#include "engine/settings/MapSettingsStore.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

struct sqlite3;

namespace engine {

// All values are read into memory when the file is opened; writes change memory and are
// recorded as pending. Flush writes the pending changes in one transaction (WAL journal,
// synchronous FULL), so a crash or a kill leaves either the old or the new state, never half of
// a flush. The file is created owner-only (0600). Statements are prepared with bound
// parameters only: keys and values never become SQL.
class SqliteSettingsStore final : public MapSettingsStore {
public:
  // Null (and a log line) when the file cannot be opened or is not a settings store.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file);
  ~SqliteSettingsStore() override;

  void Flush() override;

protected:
  void OnKeyChanged(std::string_view key) override;
  void OnAllDeleted() override;

private:
  SqliteSettingsStore(sqlite3* db, std::filesystem::path file);
  bool Load();
  bool WritePending();

  sqlite3* m_Db;
  std::filesystem::path m_File;
  std::set<std::string, std::less<>> m_ChangedKeys;  // written or deleted since the last flush
  bool m_IsCleared = false;                          // DeleteAll since the last flush
};

}  // namespace engine
