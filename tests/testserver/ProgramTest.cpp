// The server as a program and as a library: loopback only, --port 0, --maintenance, --db.

#include "testserver/TestServer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

namespace testserver {
namespace {

TEST(TestServer, ListensOnLoopbackOnly) {
  TestServer server;
  server.Start();
  EXPECT_GT(server.Port(), 0);
  EXPECT_EQ(server.Origin(), "http://127.0.0.1:" + std::to_string(server.Port()));
}

TEST(TestServer, ProgramPrintsItsFreePortAndStopsOnSignal) {
  // The process id in the name keeps test runs at the same time from sharing one database file.
  const std::filesystem::path db = std::filesystem::temp_directory_path() /
                                   ("orvessa-testserver-" + std::to_string(getpid()) + ".db");
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(ORVESSA_TESTSERVER_PROGRAM, ORVESSA_TESTSERVER_PROGRAM, "--port", "0", "--db", db.c_str(),
          "--maintenance", static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit leaves without running the exit handlers or flushing
    // the stdio buffers copied from the test process.
    _exit(127);
  }
  // While the parent holds its own write end, fgets would wait forever if the child died without
  // printing.
  close(out[1]);
  FILE* reader = fdopen(out[0], "r");
  char line[32] = {};
  ASSERT_NE(fgets(line, sizeof line, reader), nullptr);
  EXPECT_GT(std::stoi(line), 0);
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  fclose(reader);
  // Tells a normal exit from death by the signal: the program must catch SIGTERM and return 0.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(db));
  std::filesystem::remove(db);
  // SQLite's side files may already be gone; remove then returns false and does not throw.
  std::filesystem::remove(db.string() + "-wal");
  std::filesystem::remove(db.string() + "-shm");
}

TEST(TestServer, ProgramRefusesBadArguments) {
  // 70000 is above 65535, the highest port number.
  const std::string command = std::string(ORVESSA_TESTSERVER_PROGRAM) + " --port 70000 2>/dev/null";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace testserver
