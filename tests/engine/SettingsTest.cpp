/*
 * Tests the key-value settings stores: a parameterised contract that the memory and SQLite
 * backends both have to meet, then tests of what SQLite leaves on disk. The disk tests write
 * through one store, end it by closing or by killing its process, and read the same file through a
 * second store. Each works in its own temporary directory, so no state passes between tests.
 */
#include "engine/log/Log.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SqliteSettingsStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class TempDir {
public:
  // mkdtemp writes the chosen name over the X characters, so it needs a mutable string and not a
  // literal.
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "orvessa-settings-XXXXXX").string();
    m_Path = ::mkdtemp(pattern.data());
  }
  ~TempDir() { fs::remove_all(m_Path); }
  fs::path File() const { return m_Path / "settings.db"; }

private:
  fs::path m_Path;
};

// The behaviour both backends share, run against each.
class SettingsContract : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    // The parameter picks the backend: true opens SQLite in the temporary directory, false uses
    // memory.
    if (GetParam()) {
      store = SqliteSettingsStore::Open(dir.File());
    } else {
      store = std::make_unique<MemorySettingsStore>();
    }
    ASSERT_NE(store, nullptr);
  }
  // The order of these two members matters: the store is destroyed first, so the database is
  // closed before its directory is removed.
  TempDir dir;
  std::unique_ptr<SettingsStore> store;
};

TEST_P(SettingsContract, ReadsGiveTheStoredValueOrTheFallback) {
  EXPECT_EQ(store->GetInt("missing", 7), 7);
  EXPECT_EQ(store->GetString("missing", "default"), "default");
  store->SetInt("count", 2);
  store->SetFloat("volume", 0.25f);
  store->SetString("name", "ビンゴ");
  EXPECT_EQ(store->GetInt("count", 7), 2);
  EXPECT_FLOAT_EQ(store->GetFloat("volume"), 0.25f);
  EXPECT_EQ(store->GetString("name"), "ビンゴ");
  // A key of another type reads the fallback, as an absent one does.
  EXPECT_EQ(store->GetInt("name", -1), -1);
  EXPECT_EQ(store->GetString("count", "none"), "none");
  EXPECT_TRUE(store->HasKey("count"));
  // A key holds one value of one type. Writing text over the number 2 replaces it, so the integer
  // read now gives the fallback -1.
  store->SetString("count", "now text");
  EXPECT_EQ(store->GetInt("count", -1), -1);
}

TEST_P(SettingsContract, DeleteOneAndDeleteAll) {
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->DeleteKey("a");
  // Deleting an absent key is allowed and leaves the other keys alone.
  store->DeleteKey("never there");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  store->SetInt("c", 3);  // the store keeps working after a wipe
  store->Flush();
  EXPECT_EQ(store->GetInt("c"), 3);
}

// The generated names end in Memory for false and Sqlite for true.
INSTANTIATE_TEST_SUITE_P(Backends, SettingsContract, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Sqlite" : "Memory"; });

TEST(SqliteSettings, FlushedValuesSurviveAKillRightAfterTheFlush) {
  TempDir dir;
  // A separate process is needed because SIGKILL cannot be caught: no destructor or exit handler
  // gets to save anything after the flush. The child's copy of dir is not destroyed either, so the
  // directory stays for the parent to read.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqliteSettingsStore::Open(dir.File());
    if (!store) ::_exit(2);
    store->SetInt("gT8DFuZuKA9NtNYh", 1);
    store->SetString("text", "利用規約 {0}");
    store->SetFloat("volume", 0.5f);
    store->Flush();
    store->SetInt("unflushed", 9);  // never flushed: must not appear
    ::kill(::getpid(), SIGKILL);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Death by SIGKILL proves that the child got through its writes; a failed open would have ended
  // it with exit code 2 instead.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = SqliteSettingsStore::Open(dir.File());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("gT8DFuZuKA9NtNYh"), 1);
  EXPECT_EQ(store->GetString("text"), "利用規約 {0}");
  EXPECT_FLOAT_EQ(store->GetFloat("volume"), 0.5f);
  EXPECT_FALSE(store->HasKey("unflushed"));
}

TEST(SqliteSettings, DeleteAllThenFlushLeavesNoKeyOnDisk) {
  TempDir dir;
  {
    // The inner scope closes this store, so the one opened below has to read its values from the
    // file.
    auto store = SqliteSettingsStore::Open(dir.File());
    store->SetInt("AccountDeletionManager.IsRequested", 1);
    store->SetString("x", "y");
    store->Flush();
    store->DeleteAll();
    store->Flush();
  }
  auto store = SqliteSettingsStore::Open(dir.File());
  EXPECT_FALSE(store->HasKey("AccountDeletionManager.IsRequested"));
  EXPECT_FALSE(store->HasKey("x"));
}

TEST(SqliteSettings, KeysAreDataNotSqlAndTheFileIsOwnerOnly) {
  TempDir dir;
  // Pasted into a statement, this key would close the string literal and drop the table. Reading
  // back both it and the plain key shows that it was bound as data.
  const std::string hostile = "k'); DROP TABLE settings; --";
  {
    auto store = SqliteSettingsStore::Open(dir.File());
    store->SetString(hostile, "v\"'");
    store->SetInt("plain", 5);
    store->Flush();
  }
  auto store = SqliteSettingsStore::Open(dir.File());
  EXPECT_EQ(store->GetString(hostile), "v\"'");
  EXPECT_EQ(store->GetInt("plain"), 5);
  struct stat info {};
  ASSERT_EQ(::stat(dir.File().c_str(), &info), 0);
  // The mask keeps just the permission bits; 0600 is read and write for the owner and nothing for
  // group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SqliteSettings, AFileThatIsNotAStoreIsRefusedWithALog) {
  TempDir dir;
  {
    std::FILE* file = std::fopen(dir.File().c_str(), "w");
    // A SQLite database begins with a fixed signature, which this text lacks.
    std::fputs("this is not a database, just text that fills the header page...", file);
    std::fclose(file);
  }
  LogCapture log;
  EXPECT_EQ(SqliteSettingsStore::Open(dir.File()), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace engine
