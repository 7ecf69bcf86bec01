// No secret in the clear after a whole run of the built game: a new player registers, plays the
// tutorial's game, comes home, takes the login bonus and buys a bingo-coin pack in the shop (a
// picture is written), then sets a transfer password from the title's menu. Afterwards no file the
// runs left (the logs, the settings store and its journal, the pictures, what the program wrote to
// its standard error) holds the account's credential, the transfer password or a store receipt
// as the server received them.

#include "tests/support/ChildProcess.h"
#include "tests/support/ScriptWalks.h"

#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kReceiptKey = "secrets-test-receipt-key";
constexpr const char* kPassword = "Secret-Pass-42";

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class SecretsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ::setenv("ORVESSA_STORE_KEY", kReceiptKey, 1);
    m_Server.Start();
    m_Dir = fs::temp_directory_path() / ("orvessa-secrets-" + std::to_string(getpid()));
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  void TearDown() override { fs::remove_all(m_Dir); }

  // Plays `script` on the test's data folder; its standard error is kept in the folder too.
  void Play(const std::string& name, const std::string& script) {
    const fs::path file = m_Dir / (name + ".txt");
    std::ofstream(file) << script;
    const testsupport::ProgramRun run = testsupport::RunProgramForError(
        ORVESSA_PROGRAM,
        {"--headless", "--seed", "7", "--server", m_Server.Origin(), "--data-dir",
         (m_Dir / "data").string(), "--log-file", (m_Dir / (name + ".log")).string(), "--script",
         file.string()},
        m_Dir);
    std::ofstream(m_Dir / (name + ".stderr")) << run.standardError;
    ASSERT_EQ(run.status, 0) << name << ": " << run.standardError;
  }

  // The secrets the runs sent the server: credentials, passwords and receipts.
  std::set<std::string> SecretsSent() const {
    std::set<std::string> secrets;
    for (const testserver::ReceivedRequest& request : m_Server.Requests()) {
      for (const auto& [name, value] : request.fields) {
        const bool isSecret = name == "generate_id" || name == "receipt" ||
                              name.find("password") != std::string::npos;
        if (isSecret && !value.empty()) secrets.insert(value);
      }
    }
    return secrets;
  }

  testserver::TestServer m_Server{
      testserver::TestServer::Options{.keptRequests = 10000, .receiptKey = kReceiptKey}};
  fs::path m_Dir;
};

TEST_F(SecretsTest, NoFileOfAWholeRunHoldsACredentialPasswordOrReceiptInTheClear) {
  const std::string home = std::string(testsupport::ScriptWalks::kNewPlayerThroughTheTutorial) +
                           std::string(testsupport::ScriptWalks::kReceiveTheFirstLoginBonus) +
                           "tap ShopButton\n"
                           "wait 1\n"
                           "tap BingoCoinTab   # the packs, past the bundles on sale\n"
                           "wait 1\n"
                           "tap BuyProduct2\n"
                           "wait 3\n"
                           "screenshot home.png\n";
  const std::string transfer = std::string(
                                   "wait-scene Title\n"
                                   "tap MenuButton\n"
                                   "wait 1\n"
                                   "tap TransferSettingButton\n"
                                   "wait 1\n"
                                   "tap ConfigureButton\n"
                                   "wait 1\n"
                                   "tap PasswordInputField\n"
                                   "type ") +
                               kPassword +
                               "\n"
                               "tap OkButton\n"
                               "wait 2\n"
                               "screenshot transfer.png\n";
  ASSERT_NO_FATAL_FAILURE(Play("home", home));
  ASSERT_NO_FATAL_FAILURE(Play("transfer", transfer));
  ASSERT_EQ(m_Server.RequestsTo("RegisterTakeOver").size(), 1u) << "no transfer password was set";
  ASSERT_EQ(m_Server.RequestsTo("ApplyPurchaseProduct").size(), 1u) << "nothing was bought";

  const std::set<std::string> secrets = SecretsSent();
  ASSERT_TRUE(secrets.contains(kPassword));
  ASSERT_GE(secrets.size(), 3u) << "the credential, the password and the receipt";
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_Dir)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".txt") continue;
    ++files;
    const std::string bytes = Contents(entry.path());
    for (const std::string& secret : secrets) {
      EXPECT_EQ(bytes.find(secret), std::string::npos)
          << fs::relative(entry.path(), m_Dir) << " holds a secret in the clear";
    }
  }
  EXPECT_TRUE(fs::exists(m_Dir / "data" / "settings.db"));
  EXPECT_TRUE(fs::exists(m_Dir / "home.png"));
  EXPECT_GE(files, 6u);
}

}  // namespace
