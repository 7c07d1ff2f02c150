/*
 * Builds "[tag] message" lines and hands each to one destination: the installed sink, else the
 * platform's writer, else stderr. The level-named functions all go through LogAt, which holds one
 * lock while it picks the destination and delivers the line; the setters take the same lock.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace tw {
namespace {
// A static inside the function is made on first use, so logging also works while other static
// objects are being constructed.
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
LogWriter& Writer() {
  static LogWriter writer = nullptr;
  return writer;
}
// Lines may come from helper threads (the background file writer): one line at a time.
std::mutex& LineLock() {
  static std::mutex lock;
  return lock;
}
}  // namespace

std::string QuotedForLog(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size() && i < 40; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    out += (c < 0x20 || c == 0x7f || c == '"') ? '?' : static_cast<char>(c);
  }
  return out + (text.size() > 40 ? "...\"" : "\"");
}

void LogLine(std::string_view tag, std::string_view message) { LogAt(LogLevel::Info, tag, message); }
void LogWarning(std::string_view tag, std::string_view message) { LogAt(LogLevel::Warning, tag, message); }
void LogError(std::string_view tag, std::string_view message) { LogAt(LogLevel::Error, tag, message); }

void LogAt(LogLevel level, std::string_view tag, std::string_view message) {
  std::string line;
  line.reserve(tag.size() + message.size() + 3);
  line += '[';
  line += tag;
  line += "] ";
  line += message;
  const std::lock_guard<std::mutex> hold(LineLock());
  // Sink and writer are called with the lock held, and the mutex is not recursive, so neither may
  // log or replace the sink.
  if (const LogSink& sink = Sink()) {
    sink(line);
    return;
  }
  if (LogWriter writer = Writer()) {
    writer(level, line);
    return;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

LogSink SetLogSink(LogSink sink) {
  const std::lock_guard<std::mutex> hold(LineLock());
  return std::exchange(Sink(), std::move(sink));
}

void SetLogWriter(LogWriter writer) {
  const std::lock_guard<std::mutex> hold(LineLock());
  Writer() = writer;
}

}  // namespace tw
