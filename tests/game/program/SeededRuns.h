#pragma once
// The built program's seeded runs against a local server: a scratch folder per test for the
// scripts, devices and logs, one run of a script, and the report with its ids left out.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "records/game/GameRecords.h"
#include "tests/support/ChildProcess.h"
#include "testserver/RecordText.h"
#include "testserver/TestServer.h"

namespace seededruns {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string standardError;
  std::string log;  // the program's log file
};

class SeededRuns : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    m_Dir = fs::temp_directory_path() / ("orvessa-seeded-" + std::to_string(getpid()) + "-" + test);
    fs::remove_all(m_Dir);
    fs::create_directories(m_Dir);
  }
  void TearDown() override { fs::remove_all(m_Dir); }

  void WriteScript(const std::string& name, const char* text) {
    std::ofstream(m_Dir / name) << text;
  }

  // The program, headless with the seed, plays the script as the device `device`.
  ProgramRun Play(const testserver::TestServer& server, const std::string& device,
                  const std::string& script, const std::string& seed) {
    const fs::path log = m_Dir / (device + ".log");
    const testsupport::ProgramRun played =
        testsupport::RunProgramForError(ORVESSA_PROGRAM,
                                        {"--headless", "--seed", seed, "--server", server.Origin(),
                                         "--data-dir", (m_Dir / device).string(), "--log-file",
                                         log.string(), "--script", (m_Dir / script).string()},
                                        m_Dir);
    std::ifstream in(log);
    return {played.status, played.standardError,
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
  }

  fs::path m_Dir;
};

// The report with the account and the game's id left out.
inline std::string WithoutIds(const std::string& body) {
  auto report = testserver::Decode<Orvessa::GameDataMpo>(body);
  if (!report) return {};
  report->generate_id.reset();
  report->history_id = 0;
  return testserver::Encode(*report);
}

}  // namespace seededruns
