#pragma once
// One tagged diagnostic line per event: "[tag] message" on stderr, or to a sink that tests install. Each line
// has a level: information (LogLine), a warning (something the game works around: a missing file, a value it
// cannot read) or an error (something it could not do). The line's text is the same at every level; where it
// goes may tell them apart (the browser's console shows each at its own level).
#include <functional>
#include <string>
#include <string_view>

namespace tw {

enum class LogLevel { Info, Warning, Error };

// Writes one line "[tag] message". Safe from any thread; lines never interleave.
void LogLine(std::string_view tag, std::string_view message);
void LogWarning(std::string_view tag, std::string_view message);
void LogError(std::string_view tag, std::string_view message);
void LogAt(LogLevel level, std::string_view tag, std::string_view message);

// A text from outside (a stored value, a name handed in) for a log line: in quotes, at most 40 bytes, control
// characters and quotes shown as '?'.
std::string QuotedForLog(std::string_view text);

// Replaces the destination of log lines (nullptr restores stderr); returns the previous sink.
using LogSink = std::function<void(std::string_view line)>;
LogSink SetLogSink(LogSink sink);

// Where lines go when no sink is installed: stderr, or what the platform names (nullptr restores stderr).
using LogWriter = void (*)(LogLevel level, std::string_view line);
void SetLogWriter(LogWriter writer);

}  // namespace tw
