#pragma once
// Where the game's analytics events go (the local analytics service in the game).
#include <string>

namespace tw {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  // An event with one parameter named paramName valued value, or with none when paramName is empty.
  virtual void Report(const std::string& event, const std::string& paramName, int value) = 0;
};

}  // namespace tw
