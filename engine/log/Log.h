#pragma once
// The debug log and the log of unhandled errors.
//
// Error policy of the client, written once, here:
//  * A fault inside the client (a missing object or asset, a bad value, a refused request) is
//    written to this log, naming the object or key concerned, and answered with a fallback
//    (an empty value, a default, the request ignored). The frame loop never stops for it.
//  * Our own invariants (a handle used after its object died, a coroutine resumed twice, a call
//    from the wrong thread) are asserts: they are programming errors, not run-time conditions.
//  * Exceptions are for failed server calls only, and for the cancellation of a waiting task
//    (TaskCanceled). An exception that leaves a fire-and-forget task is written to the
//    unhandled-error channel as one line and the loop goes on.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Debug is the ordinary debug log; Unhandled holds only failures that nobody awaited.
enum class LogChannel { Debug, Unhandled };

struct LogLine {
  LogLevel level = LogLevel::Debug;
  LogChannel channel = LogChannel::Debug;
  std::string text;  // UTF-8, exactly as written; no prefix, no newline
  friend bool operator==(const LogLine&, const LogLine&) = default;
};

// Receives every line written at or above the log's minimum level. Sinks are called under the
// log's lock, from whichever thread wrote the line, so a sink must not write to the log itself.
class LogSink {
public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

// The process-wide log (one of the named static holders). Thread-safe: worker threads log too.
// Lines go to stderr (unless muted) and to every added sink.
class Log {
public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);
  // One line for a failure that reached no awaiting caller (a Forget task, a routine).
  static void Unhandled(std::string_view text);

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  static void SetMinimumLevel(LogLevel level);
  static void SetStderrEnabled(bool isEnabled);

  // How a line reads in a file or on stderr: "[E] text", "[U] text" for unhandled errors.
  static std::string Format(const LogLine& line);
};

// Collects the lines written while it lives, so that a test can assert the exact lines the
// game wrote (compared byte for byte; Japanese texts included).
class LogCapture final : public LogSink {
public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogLine& line) override;

  std::vector<LogLine> Lines() const;
  // The texts of one channel at one level, in order.
  std::vector<std::string> Texts(LogLevel level, LogChannel channel = LogChannel::Debug) const;
  std::vector<std::string> UnhandledTexts() const;
  // True when some line's text equals `text` exactly.
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  void Clear();

private:
  mutable std::mutex m_Mutex;
  std::vector<LogLine> m_Lines;
};

// Appends formatted lines to a file (the program's --log-file), from its opening to its end.
class FileLogSink final : public LogSink {
public:
  // Null when the file cannot be opened; the reason is logged. Writing starts at once.
  static std::unique_ptr<FileLogSink> Open(const std::string& path);
  ~FileLogSink() override;
  void Write(const LogLine& line) override;

private:
  explicit FileLogSink(std::FILE* file);
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;
  std::FILE* m_File;
};

}  // namespace engine
