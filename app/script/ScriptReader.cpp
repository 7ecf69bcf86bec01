/*
 * Turns script text into made steps and stops at the first bad line. ReadScriptFile loads the
 * bytes and passes them to ReadScript, which cuts lines, strips comments, splits off the first
 * word and has the registry's kind make the step. Entries read before an error stay in the result,
 * so a caller must look at the error first.
 */
#include "app/script/ScriptReader.h"

#include "records/wire/Codec.h"

#include <fstream>
#include <sstream>

namespace Orvessa::Script {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// In "tap A#1 #x" the first # follows a 1 and stays; the second follows a space and ends the view.
// The space left before it goes in Trim.
std::string_view WithoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

std::string DescribeEntry(const Script& script, const ScriptEntry& entry, bool isArgumentHidden) {
  std::string text = script.source + " line " + std::to_string(entry.line) + " (" + entry.name;
  if (!entry.argument.empty())
    text += " " + (isArgumentHidden ? std::string(wire::kMaskedSecret) : entry.argument);
  return text + ")";
}

ScriptRead ReadScript(std::string_view text, const StepRegistry& steps, std::string source) {
  ScriptRead read;
  read.script.source = std::move(source);
  int number = 0;
  while (!text.empty() || number == 0) {
    ++number;
    const std::size_t end = text.find('\n');
    // With no newline left, end is npos and substr takes the whole rest, so the last line needs no
    // newline.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Files are opened as binary, so a CRLF line still ends in \r here. IsBlank does not count it,
    // and Trim would leave it in the argument.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(WithoutComment(line));
    if (line.empty()) continue;

    // "wait 1.5" splits at 4, giving "wait" and "1.5". A lone word splits at its own length, which
    // substr accepts, and the argument is empty.
    std::size_t split = 0;
    while (split < line.size() && !IsBlank(line[split])) ++split;
    ScriptEntry entry;
    entry.line = number;
    entry.name = std::string(line.substr(0, split));
    entry.argument = std::string(Trim(line.substr(split)));
    const std::string where = read.script.source + " line " + std::to_string(number) + ": ";
    const StepKind* kind = steps.Find(entry.name);
    if (!kind) {
      read.error = where + "unknown step " + Quoted(entry.name) + " (the steps are " +
                   Joined(steps.Names()) + ")";
      return read;
    }
    MadeStep made = kind->make(entry.argument);
    if (!made.step) {
      read.error = where + entry.name + ": " +
                   (made.error.empty() ? "the argument will not do" : made.error);
      return read;
    }
    entry.step = std::move(made.step);
    read.script.drawsFrames = read.script.drawsFrames || kind->drawsFrames;
    read.script.entries.push_back(std::move(entry));
  }
  return read;
}

ScriptRead ReadScriptFile(const std::filesystem::path& file, const StepRegistry& steps) {
  std::error_code error;
  std::ifstream in;
  // The error_code overload makes a failed lookup false instead of an exception; the stream then
  // stays closed and the error below is returned.
  if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // An empty file sets failbit on text, not on in, so it passes as a script with no entries.
  if (!in.is_open() || in.bad()) {
    ScriptRead read;
    read.error = "cannot read the script " + file.string();
    return read;
  }
  return ReadScript(text.str(), steps, file.string());
}

}  // namespace Orvessa::Script
