#pragma once
// Collects log lines for the lifetime of the object.
#include <string>
#include <vector>

#include "platform/Log.h"

namespace twtest {

class LogCapture {
 public:
  LogCapture() {
    previous_ = tw::SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { tw::SetLogSink(previous_); }
  std::vector<std::string> lines;

 private:
  tw::LogSink previous_;
};

}  // namespace twtest
