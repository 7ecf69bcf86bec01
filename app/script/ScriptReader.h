#pragma once
// Reads a player script: plain text, one step a line ("tap StartButton", "wait 1.5"). Blank
// lines are skipped; a `#` at the start of a line or after a space or tab starts a comment
// (so "tap No.#1" keeps its `#`). The first word names the step, the rest of the line (trimmed)
// is its argument. Steps are known only through the registry given; reading makes every step,
// so an unknown step or an argument it refuses is an error naming its line, before anything
// runs.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptStep.h"
#include "app/script/StepRegistry.h"

namespace Orvessa::Script {

struct ScriptEntry {
  int line = 0;  // in the file, from 1
  std::string name;
  std::string argument;
  std::unique_ptr<ScriptStep> step;
};

struct Script {
  std::string source;  // the file's name, for messages
  std::vector<ScriptEntry> entries;
  bool drawsFrames = false;  // some step needs frames drawn
};

struct ScriptRead {
  Script script;
  std::string error;  // empty when the whole script was read; else one line naming the line
};

ScriptRead ReadScript(std::string_view text, const StepRegistry& steps,
                      std::string source = "script");
// The file's text through ReadScript; an unreadable file is an error too.
ScriptRead ReadScriptFile(const std::filesystem::path& file, const StepRegistry& steps);

// How messages name a step of a script: "walk.txt line 3 (tap StartButton)".
std::string DescribeEntry(const Script& script, const ScriptEntry& entry,
                          bool isArgumentHidden = false);

}  // namespace Orvessa::Script
