#pragma once
// Collects log lines for the lifetime of the object, then gives the log back to whoever had it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace tw::test {

class LogCapture {
 public:
  LogCapture() {
    previous_ = SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { SetLogSink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The number of lines containing part.
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }

  std::vector<std::string> lines;

 private:
  LogSink previous_;
};

}  // namespace tw::test
