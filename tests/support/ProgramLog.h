#pragma once
// Reading the log file of a run of the built program (`--log-file`): the game's own lines, past
// the scripted player's lines, which quote the steps' arguments ("Script: walk.txt line 3
// (wait-log Home: start-up done)") and so would match the very text they wait for.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace testsupport {

// The last line of the game's own in the log at `log` that contains `text`, or "".
inline std::string LastGameLine(const std::filesystem::path& log, std::string_view text) {
  std::ifstream in(log);
  std::string found;
  for (std::string line; std::getline(in, line);) {
    // "[I] Script: ...": a level tag, then the text.
    const std::string_view body =
        line.starts_with('[') && line.size() > 4 ? std::string_view(line).substr(4) : line;
    if (body.starts_with("Script: ") || body.starts_with("Script failed: ")) continue;
    if (line.find(text) != std::string::npos) found = line;
  }
  return found;
}

}  // namespace testsupport
