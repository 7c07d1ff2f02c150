#pragma once
// Analytics that keep every event as "event" or "event:param=value", in place of the game's analytics service.
#include <string>
#include <vector>

#include "platform/AnalyticsSink.h"

namespace tw::test {

struct RecordingAnalytics : AnalyticsSink {
  std::vector<std::string> events;
  void Report(const std::string& e, const std::string& param, int value) override {
    events.push_back(param.empty() ? e : e + ":" + param + "=" + std::to_string(value));
  }
};

}  // namespace tw::test
