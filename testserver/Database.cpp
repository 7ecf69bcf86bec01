/*
 * Wraps SQLite so that failures surface as std::runtime_error and handles are released by
 * destructors. A Database opens the connection and hands out Statements, which are bound, then
 * stepped, with columns read between steps while a row is ready. Transaction brackets work on that
 * same connection. A Statement and a Transaction refer to the connection without owning it, so
 * both must be gone before the Database is destroyed.
 */
#include "testserver/Database.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace testserver {
namespace {

// Reads the connection's latest error, so call it straight after the failing call, before another
// call on the connection replaces the message.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : m_Db(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_Statement, nullptr) !=
      SQLITE_OK)
    Fail(db, "prepare");
}

Statement::~Statement() { sqlite3_finalize(m_Statement); }

Statement& Statement::Bind(int index, const SqlValue& value) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<std::nullptr_t>(value)) {
    rc = sqlite3_bind_null(m_Statement, index);
  } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
    rc = sqlite3_bind_int64(m_Statement, index, *number);
  } else {
    const std::string& text = std::get<std::string>(value);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary value may die before the
    // statement is stepped.
    rc = sqlite3_bind_text(m_Statement, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT);
  }
  if (rc != SQLITE_OK) Fail(m_Db, "bind");
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  if (sqlite3_bind_blob(m_Statement, index, bytes.data(), static_cast<int>(bytes.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK)
    Fail(m_Db, "bind");
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(m_Statement);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(m_Db, "step");
}

void Statement::Run() {
  while (Step()) {}
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(m_Statement, column); }

// Takes the length from SQLite, so zero bytes inside a value survive. NULL and an empty value both
// come back as an empty string; IsNull tells them apart.
std::string Statement::Text(int column) const {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(m_Statement, column));
  const int size = sqlite3_column_bytes(m_Statement, column);
  return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(m_Statement, column) == SQLITE_NULL;
}

Database::Database(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // A failed open normally still yields a handle. Its message is copied before the close because
    // the text belongs to the handle.
    const std::string message = m_Db ? sqlite3_errmsg(m_Db) : "out of memory";
    sqlite3_close(m_Db);
    throw std::runtime_error("open " + path + ": " + message);
  }
  sqlite3_busy_timeout(m_Db, 2000);
  // SQLite keeps this setting per connection, so it has to be sent at each open.
  Execute("PRAGMA foreign_keys = ON");
  if (path != ":memory:") Execute("PRAGMA journal_mode = WAL");
}

Database::~Database() { sqlite3_close(m_Db); }

void Database::Execute(std::string_view sql) {
  const std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(m_Db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("sql: " + message);
  }
}

std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(m_Db); }
int Database::Changes() const { return sqlite3_changes(m_Db); }

// Collects the table names first, then prints each table. A table t with one row of 1, NULL and x
// gives "t:", then an indented line "1 | NULL | x".
std::string Database::Dump() {
  std::vector<std::string> tables;
  for (Statement names = Prepare(
           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
           "ORDER BY name");
       names.Step();)
    tables.push_back(names.Text(0));
  std::string dump;
  for (const std::string& table : tables) {
    // The name comes from the schema, never from a request; quoted as SQLite quotes names.
    std::string quoted = "\"";
    // Doubles a quote inside a name: a"b becomes "a""b".
    for (const char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += '"';
    sqlite3_stmt* rows = nullptr;
    const std::string sql = "SELECT * FROM " + quoted + " ORDER BY rowid";
    if (sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &rows, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(m_Db));
    dump += table + ":\n";
    while (sqlite3_step(rows) == SQLITE_ROW) {
      for (int column = 0; column < sqlite3_column_count(rows); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(rows, column));
        dump += column == 0 ? "  " : " | ";
        if (sqlite3_column_type(rows, column) == SQLITE_NULL)
          dump += "NULL";
        else
          dump.append(text ? text : "",
                      static_cast<std::size_t>(sqlite3_column_bytes(rows, column)));
      }
      dump += '\n';
    }
    sqlite3_finalize(rows);
  }
  return dump;
}

// IMMEDIATE takes the write lock at the start, so a competing writer is met here and not halfway
// through. SQLite does not nest BEGIN, so a connection holds one Transaction at a time.
Database::Transaction::Transaction(Database& db) : m_Db(db) { m_Db.Execute("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction() {
  if (!m_IsDone) {
    try {
      m_Db.Execute("ROLLBACK");
    } catch (...) {  // nothing more can be done in a destructor; the connection reports it next use
    }
  }
}

void Database::Transaction::Commit() {
  m_Db.Execute("COMMIT");
  // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
  m_IsDone = true;
}

}  // namespace testserver
