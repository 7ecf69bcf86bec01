#pragma once
// Runs one of the project's programs as a child process and waits for it (the program tests
// and the start-up benchmark).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

enum class ChildOutput { Inherit, Discard };

// Starts the program as a child process: its id, or -1 when it could not be started. With
// `stderrFile`, its standard error goes to that file (replaced); with `workingDir`, it runs in
// that folder.
inline pid_t StartProgram(const std::string& path, const std::vector<std::string>& args,
                          ChildOutput output = ChildOutput::Inherit,
                          const std::string& stderrFile = {}, const std::string& workingDir = {}) {
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output == ChildOutput::Discard) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  if (!stderrFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, path.c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

// The program's exit status, or -1 when it could not be started or did not exit by itself.
// The arguments are those of StartProgram.
inline int RunProgram(const std::string& path, const std::vector<std::string>& args,
                      ChildOutput output = ChildOutput::Inherit, const std::string& stderrFile = {},
                      const std::string& workingDir = {}) {
  const pid_t child = StartProgram(path, args, output, stderrFile, workingDir);
  if (child < 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct ProgramRun {
  int status = -1;
  std::string standardError;
};

// RunProgram in the folder `scratchDir` (what the program writes by a relative name lands
// there), with its standard error kept (through a file there, removed again).
inline ProgramRun RunProgramForError(const std::string& path, const std::vector<std::string>& args,
                                     const std::filesystem::path& scratchDir) {
  const std::filesystem::path file = scratchDir / "stderr.txt";
  ProgramRun run;
  run.status = RunProgram(path, args, ChildOutput::Inherit, file.string(), scratchDir.string());
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  run.standardError = text.str();
  std::filesystem::remove(file);
  return run;
}

}  // namespace testsupport
