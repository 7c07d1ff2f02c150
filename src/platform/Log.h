#pragma once
// One tagged diagnostic line per event: "[tag] message" on stderr, or to a sink that tests install.
#include <functional>
#include <string>
#include <string_view>

namespace tw {

// Writes one line "[tag] message". Safe from any thread; lines never interleave.
void LogLine(std::string_view tag, std::string_view message);

// A text from outside (a stored value, a name handed in) for a log line: in quotes, at most 40 bytes, control
// characters and quotes shown as '?'.
std::string QuotedForLog(std::string_view text);

// Replaces the destination of log lines (nullptr restores stderr); returns the previous sink.
using LogSink = std::function<void(std::string_view line)>;
LogSink SetLogSink(LogSink sink);

}  // namespace tw
