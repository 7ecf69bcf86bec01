#pragma once
// A small RAII face of SQLite for the local game server: one connection, statements with bound
// parameters only (no SQL is ever built from request text), and a transaction guard.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace testserver {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

class Statement {
public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const SqlValue& value);  // 1-based, as SQLite counts
  Statement& BindBlob(int index, std::string_view bytes);
  bool Step();  // true while a row is ready
  void Run();   // steps to the end; for statements without rows

  std::int64_t Int(int column) const;
  std::string Text(int column) const;  // a blob column reads as its bytes
  bool IsNull(int column) const;

private:
  sqlite3* m_Db;
  sqlite3_stmt* m_Statement = nullptr;
};

class Database {
public:
  explicit Database(const std::string& path);  // ":memory:" for a private in-memory database
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Execute(std::string_view sql);  // fixed SQL only: schema and transaction control
  Statement Prepare(std::string_view sql) { return Statement(m_Db, sql); }
  std::int64_t LastInsertId() const;
  int Changes() const;
  // Every row of every table as text, tables by name and rows in key order: the whole state,
  // for tests that check a request changed nothing, or all it should.
  std::string Dump();

  // Commits on Commit(), rolls back when left without it (a thrown error).
  class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    void Commit();

  private:
    Database& m_Db;
    bool m_IsDone = false;
  };

private:
  sqlite3* m_Db = nullptr;
};

}  // namespace testserver
