#pragma once
// The run's log: fixed texts at three levels, written to pluggable sinks.
//
// Log::Info / Warning / Error write to the current run's log (see Run); with
// no run they go to stderr. Texts may carry fmt-style arguments.

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Writes "[level] text" lines to stderr (or stdout).
class StreamSink final : public LogSink {
 public:
  explicit StreamSink(bool toStdout = false) : stdout_(toStdout) {}
  void Write(LogLevel level, std::string_view text) override;

 private:
  bool stdout_;
};

// Appends lines to a file; the file is flushed after every line so a crash loses nothing.
class FileSink final : public LogSink {
 public:
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  bool IsOpen() const { return file_ != nullptr; }
  void Write(LogLevel level, std::string_view text) override;

 private:
  std::FILE* file_ = nullptr;
};

struct LogEntry {
  LogLevel level;
  std::string text;
};

// Keeps every line for tests to read.
class CaptureSink final : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override;
  const std::vector<LogEntry>& Entries() const { return entries_; }
  // Number of lines whose text equals `text` exactly.
  int Count(std::string_view text) const;
  // True when some line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
};

class Log {
 public:
  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void AddSink(std::shared_ptr<LogSink> sink);
  void RemoveSink(const LogSink* sink);
  void ClearSinks();
  void Write(LogLevel level, std::string_view text);

  // The log of the current run, or a process-wide stderr log when there is none.
  static Log& Current();
  // Makes `log` the target of the static writers (the run does this); nullptr restores stderr.
  static void SetCurrent(Log* log);

  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Current().Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) {
    Current().Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Current().Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }

 private:
  // Sinks may be written from a background loader or download thread.
  std::mutex mutex_;
  std::vector<std::shared_ptr<LogSink>> sinks_;
};

}  // namespace gw
