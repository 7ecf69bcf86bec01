/*
 * Keeps the settings map in step with a SQLite table. Open prepares the file, opens the database
 * and has Load fill the map; reads are then served from memory. The hooks only record which keys
 * changed, or that everything was deleted, and Flush turns that record into one transaction. The
 * record is dropped only after a successful commit, so a failed flush is retried by the next one.
 */
#include "engine/settings/SqliteSettingsStore.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace engine {
namespace {

// A prepared statement that finalises itself. Every value reaches SQL through Bind only.
class Statement {
public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &m_Statement, nullptr) != SQLITE_OK) m_Statement = nullptr;
  }
  // Finalising a null statement does nothing, so a failed prepare needs no special case.
  ~Statement() { sqlite3_finalize(m_Statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool IsValid() const { return m_Statement != nullptr; }
  void BindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
    sqlite3_bind_text(m_Statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
  }
  void Bind(int index, const SettingsValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value))
      sqlite3_bind_int(m_Statement, index, *integer);
    else if (const auto* real = std::get_if<float>(&value))
      sqlite3_bind_double(m_Statement, index, *real);
    else
      BindText(index, std::get<std::string>(value));
  }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step() { return sqlite3_step(m_Statement); }
  // Runs to the end (a pragma answers with a row first).
  bool Run() {
    int result = Step();
    while (result == SQLITE_ROW) result = Step();
    // Reset makes the statement ready for new bindings and another run, which the loop in
    // WritePending relies on.
    sqlite3_reset(m_Statement);
    sqlite3_clear_bindings(m_Statement);
    return result == SQLITE_DONE;
  }
  std::string ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Statement, column));
    return text ? std::string(text,
                              static_cast<std::size_t>(sqlite3_column_bytes(m_Statement, column)))
                : std::string();
  }
  int ColumnType(int column) const { return sqlite3_column_type(m_Statement, column); }
  std::int64_t ColumnInt(int column) const { return sqlite3_column_int64(m_Statement, column); }
  double ColumnDouble(int column) const { return sqlite3_column_double(m_Statement, column); }

private:
  sqlite3_stmt* m_Statement = nullptr;
};

bool Execute(sqlite3* db, const char* sql) {
  Statement statement(db, sql);
  return statement.IsValid() && statement.Run();
}

bool IsWalJournal(sqlite3* db) {
  Statement pragma(db, "PRAGMA journal_mode=WAL");
  return pragma.IsValid() && pragma.Step() == SQLITE_ROW && pragma.ColumnText(0) == "wal";
}

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Creates the file owner-only before SQLite opens it (SQLite would follow the umask), and
// tightens an existing file. The WAL and shared-memory files take the database's permissions.
bool PrepareOwnerOnlyFile(const std::filesystem::path& file) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // O_NOFOLLOW refuses a symbolic link as the last path component. The mode given here applies
  // only to a new file, hence the fchmod below for one that exists.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const bool isTightened = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  return isTightened;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& file) {
  if (!PrepareOwnerOnlyFile(file)) {
    Log::Error("Settings store could not be created: " + file.string());
    return nullptr;
  }
  sqlite3* db = nullptr;
  // SQLITE_OPEN_CREATE is not needed because the file exists by now, and SQLite takes an empty one
  // as a new database. With NOMUTEX, two threads must not use the connection at once.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    Log::Error("Settings store could not be opened: " + file.string() + ": " + ErrorText(db));
    // A failed open can still leave a handle that has to be closed; closing null is harmless.
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(db, file));
  // On failure the store's destructor closes the database.
  if (!store->Load()) return nullptr;
  return store;
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::filesystem::path file)
    : m_Db(db), m_File(std::move(file)) {}

SqliteSettingsStore::~SqliteSettingsStore() { sqlite3_close(m_Db); }

bool SqliteSettingsStore::Load() {
  const bool isReady =
      IsWalJournal(m_Db) && Execute(m_Db, "PRAGMA synchronous=FULL") &&
      Execute(m_Db,
              "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)"
              " WITHOUT ROWID");
  if (!isReady) {
    Log::Error("Settings store is not usable: " + m_File.string() + ": " + ErrorText(m_Db));
    return false;
  }
  Statement select(m_Db, "SELECT key, value FROM settings");
  if (!select.IsValid()) {
    Log::Error("Settings store could not be read: " + m_File.string() + ": " + ErrorText(m_Db));
    return false;
  }
  // Filling the map directly skips the hooks, so loaded values do not count as changes to be
  // written back.
  ValueMap& values = MutableValues();
  while (select.Step() == SQLITE_ROW) {
    std::string key = select.ColumnText(0);
    // The value column has no declared type, so SQLite keeps the type that was bound: 2.0f comes
    // back as SQLITE_FLOAT, not as an integer, and GetFloat still finds it.
    switch (select.ColumnType(1)) {
      case SQLITE_INTEGER:
        values.insert_or_assign(std::move(key), static_cast<std::int32_t>(select.ColumnInt(1)));
        break;
      case SQLITE_FLOAT:
        values.insert_or_assign(std::move(key), static_cast<float>(select.ColumnDouble(1)));
        break;
      default:
        values.insert_or_assign(std::move(key), select.ColumnText(1));
        break;
    }
  }
  return true;
}

void SqliteSettingsStore::OnKeyChanged(std::string_view key) {
  // Only the key is kept. WritePending looks up its value later, so ten changes to one key cost
  // one write.
  if (!m_ChangedKeys.contains(key)) m_ChangedKeys.emplace(key);
}

void SqliteSettingsStore::OnAllDeleted() {
  m_IsCleared = true;
  // Earlier key changes are covered by the full delete. Set a, DeleteAll, Set b leaves the cleared
  // flag and b alone.
  m_ChangedKeys.clear();
}

void SqliteSettingsStore::Flush() {
  if (!m_IsCleared && m_ChangedKeys.empty()) return;
  // IMMEDIATE takes the write lock at once, so a busy database fails here, before there is
  // anything to roll back.
  if (!Execute(m_Db, "BEGIN IMMEDIATE")) {
    Log::Error("Settings could not be saved: " + ErrorText(m_Db));
    return;
  }
  if (!WritePending()) {
    // The error text is read before ROLLBACK, which would replace it.
    Log::Error("Settings could not be saved: " + ErrorText(m_Db));
    Execute(m_Db, "ROLLBACK");
    return;
  }
  if (!Execute(m_Db, "COMMIT")) {
    Log::Error("Settings could not be saved: " + ErrorText(m_Db));
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
    Execute(m_Db, "ROLLBACK");
    return;
  }
  m_IsCleared = false;
  m_ChangedKeys.clear();
}

bool SqliteSettingsStore::WritePending() {
  // The delete has to come first, or it would remove the rows written below.
  if (m_IsCleared && !Execute(m_Db, "DELETE FROM settings")) return false;
  Statement upsert(m_Db,
                   "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                   " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  Statement remove(m_Db, "DELETE FROM settings WHERE key = ?1");
  if (!upsert.IsValid() || !remove.IsValid()) return false;
  for (const std::string& key : m_ChangedKeys) {
    auto found = Values().find(key);
    // A changed key that is no longer in the map was deleted, so its row goes too; deleting a row
    // that was never stored still succeeds.
    Statement& statement = found == Values().end() ? remove : upsert;
    statement.BindText(1, key);
    if (found != Values().end()) statement.Bind(2, found->second);
    if (!statement.Run()) return false;
  }
  return true;
}

}  // namespace engine
