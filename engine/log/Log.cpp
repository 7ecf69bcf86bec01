/*
 * Sends each log line through Emit, which filters it, prints it to stderr if enabled and hands it
 * to the registered sinks in the order they were added. One mutex guards the settings, the sink
 * list and the delivery itself, so lines from different threads reach each sink one at a time.
 * LogCapture and FileLogSink register themselves when built and unregister before their members go
 * away, which keeps the list free of dead pointers.
 */
#include "engine/log/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace engine {
namespace {

// The log's state: the one static holder of this layer. Guarded by its mutex, since worker
// threads write lines too.
struct LogState {
  std::mutex mutex;
  std::vector<LogSink*> sinks;
  LogLevel minimumLevel = LogLevel::Debug;
  bool isStderrEnabled = true;
};

LogState& State() {
  // Built on first use, so logging works even from the constructor of another static object.
  static LogState state;
  return state;
}

char LevelLetter(const LogLine& line) {
  // The channel is tested first because unhandled lines carry the level Error and would otherwise
  // read 'E'.
  if (line.channel == LogChannel::Unhandled) return 'U';
  switch (line.level) {
    case LogLevel::Debug:
      return 'D';
    case LogLevel::Info:
      return 'I';
    case LogLevel::Warning:
      return 'W';
    case LogLevel::Error:
      return 'E';
  }
  return '?';
}

void Emit(LogLevel level, LogChannel channel, std::string_view text) {
  LogState& state = State();
  // Held until the last sink returns. The mutex is not recursive, so a sink that logs would block
  // on itself.
  std::lock_guard lock(state.mutex);
  // The minimum level applies to the ordinary channel only: with Warning as minimum, an Info line
  // is dropped here, while an unhandled line passes whatever the minimum.
  if (level < state.minimumLevel && channel == LogChannel::Debug) return;
  LogLine line{level, channel, std::string(text)};
  if (state.isStderrEnabled) std::cerr << Log::Format(line) << '\n';
  for (LogSink* sink : state.sinks) sink->Write(line);
}

}  // namespace

void Log::Debug(std::string_view text) { Emit(LogLevel::Debug, LogChannel::Debug, text); }
void Log::Info(std::string_view text) { Emit(LogLevel::Info, LogChannel::Debug, text); }
void Log::Warning(std::string_view text) { Emit(LogLevel::Warning, LogChannel::Debug, text); }
void Log::Error(std::string_view text) { Emit(LogLevel::Error, LogChannel::Debug, text); }
void Log::Write(LogLevel level, std::string_view text) { Emit(level, LogChannel::Debug, text); }
void Log::Unhandled(std::string_view text) { Emit(LogLevel::Error, LogChannel::Unhandled, text); }

void Log::AddSink(LogSink* sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // The pointer is not owned, and a sink added twice gets each line twice.
  state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Erases every entry for this sink. As delivery holds the same lock, no Write to the sink is
  // running or can start once this returns.
  std::erase(state.sinks, sink);
}

void Log::SetMinimumLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.minimumLevel = level;
}

void Log::SetStderrEnabled(bool isEnabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.isStderrEnabled = isEnabled;
}

std::string Log::Format(const LogLine& line) {
  std::string formatted = "[";
  formatted += LevelLetter(line);
  formatted += "] ";
  formatted += line.text;
  return formatted;
}

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(const LogLine& line) {
  // The log's lock does not cover readers of the capture, which take only this mutex.
  std::lock_guard lock(m_Mutex);
  m_Lines.push_back(line);
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(m_Mutex);
  // The copy is made while the lock is held, so the caller can walk it while other threads keep
  // logging.
  return m_Lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level, LogChannel channel) const {
  std::lock_guard lock(m_Mutex);
  std::vector<std::string> texts;
  for (const LogLine& line : m_Lines)
    if (line.level == level && line.channel == channel) texts.push_back(line.text);
  return texts;
}

std::vector<std::string> LogCapture::UnhandledTexts() const {
  return Texts(LogLevel::Error, LogChannel::Unhandled);
}

// Takes no lock itself: Count locks the same non-recursive mutex, and a second lock here would
// hang.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(m_Mutex);
  return std::any_of(m_Lines.begin(), m_Lines.end(),
                     [&](const LogLine& line) { return line.level == level && line.text == text; });
}

std::size_t LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(m_Mutex);
  return static_cast<std::size_t>(std::count_if(
      m_Lines.begin(), m_Lines.end(), [&](const LogLine& line) { return line.text == text; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(m_Mutex);
  m_Lines.clear();
}

std::unique_ptr<FileLogSink> FileLogSink::Open(const std::string& path) {
  // Owner-only, like the settings store beside it: the log names the player's account.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  std::FILE* file = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
  if (!file) {
    // When fdopen fails the descriptor is still ours to close; after a success, fclose closes it
    // along with the stream.
    if (fd >= 0) ::close(fd);
    Log::Error("Log file could not be opened: " + path);
    return nullptr;
  }
  // std::make_unique cannot reach the private constructor, hence the plain new.
  return std::unique_ptr<FileLogSink>(new FileLogSink(file));
}

FileLogSink::FileLogSink(std::FILE* file) : m_File(file) { Log::AddSink(this); }

FileLogSink::~FileLogSink() {
  // Unregistering comes first, as it waits for a running Write; closing first could leave another
  // thread writing to a closed stream.
  Log::RemoveSink(this);
  std::fclose(m_File);
}

void FileLogSink::Write(const LogLine& line) {
  std::string formatted = Log::Format(line);
  formatted += '\n';
  std::fwrite(formatted.data(), 1, formatted.size(), m_File);
  // Flushed per line, so that the lines already written are not lost in the stdio buffer if the
  // process crashes.
  std::fflush(m_File);
}

}  // namespace engine
