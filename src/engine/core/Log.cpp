/*
 * Passes each text from a log to its sinks in the order they were added, under one mutex that also
 * guards changes to the sink list. The static writers find their log through a file-level pointer
 * that a run sets and clears. While it is null they share a stderr log made on first use.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace gw {

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void StreamSink::Write(LogLevel level, std::string_view text) {
  std::FILE* out = stdout_ ? stdout : stderr;
  fmt::print(out, "[{}] {}\n", LogLevelName(level), text);
  std::fflush(out);
}

FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

// A failed open leaves file_ null, and lines are then dropped silently; IsOpen tells the two cases
// apart.
void FileSink::Write(LogLevel level, std::string_view text) {
  if (!file_) return;
  fmt::print(file_, "[{}] {}\n", LogLevelName(level), text);
  std::fflush(file_);
}

void CaptureSink::Write(LogLevel level, std::string_view text) {
  entries_.push_back({level, std::string(text)});
}

int CaptureSink::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const LogEntry& e) { return e.text == text; }));
}

bool CaptureSink::Contains(std::string_view fragment) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  std::lock_guard lock(mutex_);
  sinks_.push_back(std::move(sink));
}

// Matches by address, so the caller needs just a plain pointer to a sink the log shares ownership
// of.
void Log::RemoveSink(const LogSink* sink) {
  std::lock_guard lock(mutex_);
  std::erase_if(sinks_, [&](const auto& s) { return s.get() == sink; });
}

void Log::ClearSinks() {
  std::lock_guard lock(mutex_);
  sinks_.clear();
}

void Log::Write(LogLevel level, std::string_view text) {
  // Held while the sinks write, so lines from two threads do not mix. The mutex is not recursive:
  // a sink must not log to this same log.
  std::lock_guard lock(mutex_);
  for (auto& s : sinks_) s->Write(level, text);
}

namespace {
Log* current = nullptr;
}

Log& Log::Current() {
  if (current) return *current;
  static Log* fallback = [] {
    auto* l = new Log;  // never destroyed: static writers may run during exit
    l->AddSink(std::make_shared<StreamSink>());
    return l;
  }();
  return *fallback;
}

void Log::SetCurrent(Log* log) { current = log; }

}  // namespace gw
