// The built game itself, headless, against the local server: it starts in "Main", runs the
// start-up chain and reaches "Title".

#include "tests/support/ChildProcess.h"

#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process and judges it from outside, by its exit status, the
// requests the in-process server kept and the log left in its data folder.
TEST(Program, RunsHeadlessToTheTitleSceneAgainstTheLocalServer) {
  testserver::TestServer server{testserver::TestServer::Options{.keptRequests = 100}};
  server.Start();
  // The process id in the name keeps test processes running at the same time out of each other's
  // folders.
  const fs::path dir = fs::temp_directory_path() / ("orvessa-program-" + std::to_string(getpid()));
  fs::create_directories(dir);

  const int status = testsupport::RunProgram(
      ORVESSA_PROGRAM, {"--headless", "--server", server.Origin(), "--data-dir", dir.string(),
                        "--exit-on-scene", "Title", "--exit-after-frames", "6000"});
  std::ifstream file(dir / "orvessa.log");
  std::stringstream log;
  log << file.rdbuf();
  // The log is already in memory here, so the checks below can still search and print it.
  fs::remove_all(dir);

  EXPECT_EQ(status, 0);
  const auto requests = server.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().endpoint, "GetGeneralList");
  EXPECT_NE(log.str().find("Scene transition to 'Title': LoadEnd"), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find("General取得失敗"), std::string::npos) << log.str();
}

TEST(Program, RefusesAServerThatIsNotHttpOrHttps) {
  // RunProgram gives -1 when the child cannot start or is killed, so 2 can only be the program's
  // own exit status.
  EXPECT_EQ(
      testsupport::RunProgram(ORVESSA_PROGRAM, {"--headless", "--server", "file:///etc/passwd"}),
      2);
}

}  // namespace
