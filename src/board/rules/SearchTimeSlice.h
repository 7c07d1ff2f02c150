#pragma once
// A search stop that comes due once a slice of (steady) time is over: how a frame holds the solver to its
// share of the frame.
#include <chrono>

#include "board/rules/ClearingSolver.h"

namespace tw {

class SearchTimeSlice final : public SearchStop {
 public:
  using Clock = std::chrono::steady_clock;
  explicit SearchTimeSlice(double seconds)
      : end_(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))) {}
  bool Due() override { return Clock::now() >= end_; }

 private:
  Clock::time_point end_;
};

}  // namespace tw
