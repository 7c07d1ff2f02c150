#include "board/rules/WinnabilityWatch.h"

#include <algorithm>

namespace tw {
namespace {

// Boards remembered per deal; beyond that the oldest answers are not kept.
constexpr size_t kKnownBoards = 4096;
// Hopeless sets the solver remembers while a level is played. Giving back a bigger table (at the limit, or
// when the next deal comes) would cost a frame more than its slice; the answers stay exact either way.
constexpr size_t kRememberedSets = size_t{1} << 16;

}  // namespace

WinnabilityWatch::WinnabilityWatch() = default;
WinnabilityWatch::~WinnabilityWatch() = default;

void WinnabilityWatch::Start(const TileRelations& relations, const std::vector<int>& faces,
                             const std::vector<char>& present) {
  solver_ = std::make_unique<ClearingSolver>(relations, faces, kRememberedSets);
  known_.clear();
  SetBoard(present);
}

void WinnabilityWatch::Stop() {
  solver_.reset();
  present_.clear();
  plan_.clear();
  known_.clear();
  verdict_ = Winnability::Unknown;
}

void WinnabilityWatch::SetBoard(const std::vector<char>& present) {
  present_ = present;
  if (solver_) present_.resize(solver_->TileCount(), 0);
  verdict_ = Winnability::Unknown;
  plan_.clear();
  Recall();
}

void WinnabilityWatch::Recall() {
  if (verdict_ != Winnability::Unknown) return;
  if (auto it = known_.find(present_); it != known_.end()) {
    verdict_ = it->second.verdict;
    plan_ = it->second.plan;
  }
}

void WinnabilityWatch::Learn(Winnability verdict) {
  verdict_ = verdict;
  if (verdict == Winnability::Unknown) return;
  if (known_.size() >= kKnownBoards) known_.erase(known_.begin());
  known_[present_] = {verdict, verdict == Winnability::Winnable ? plan_ : std::vector<std::pair<int, int>>{}};
}

void WinnabilityWatch::Taken(int a, int b) {
  if (!solver_ || a < 0 || b < 0 || a >= static_cast<int>(present_.size()) || b >= static_cast<int>(present_.size()))
    return;
  present_[a] = present_[b] = 0;
  if (verdict_ == Winnability::Unwinnable) return Learn(Winnability::Unwinnable);
  if (verdict_ == Winnability::Winnable) {
    auto holding = [&](int t) {
      return std::find_if(plan_.begin(), plan_.end(), [t](const auto& p) { return p.first == t || p.second == t; });
    };
    auto pa = holding(a), pb = holding(b);
    if (pa != plan_.end() && pa == pb) {
      plan_.erase(pa);
    } else if (pa != plan_.end() && pb != plan_.end()) {
      // a went with x and b with y in the plan, all four of one face: x and y pair where the later of the two
      // pairs stood (both are free by then, as each was at its own turn).
      const int x = pa->first == a ? pa->second : pa->first;
      const int y = pb->first == b ? pb->second : pb->first;
      auto later = std::max(pa, pb), earlier = std::min(pa, pb);
      *later = {x, y};
      plan_.erase(earlier);
    } else {
      plan_.clear();
    }
    if (!plan_.empty() || std::find(present_.begin(), present_.end(), 1) == present_.end()) {
      if (solver_->PlanClears(present_, plan_)) return Learn(Winnability::Winnable);
    }
  }
  verdict_ = Winnability::Unknown;
  plan_.clear();
  Recall();
}

void WinnabilityWatch::PutBack(int a, int b) {
  if (!solver_ || a < 0 || b < 0 || a >= static_cast<int>(present_.size()) || b >= static_cast<int>(present_.size()))
    return;
  present_[a] = present_[b] = 1;
  if (verdict_ == Winnability::Winnable) {
    // The pair was free and of one face when it left: taking it again first keeps the plan whole.
    plan_.insert(plan_.begin(), {a, b});
    if (solver_->PlanClears(present_, plan_)) return Learn(Winnability::Winnable);
  }
  verdict_ = Winnability::Unknown;
  plan_.clear();
  Recall();
}

long WinnabilityWatch::Step(long states, SearchStop* stop) {
  if (!solver_ || verdict_ != Winnability::Unknown || states <= 0) return 0;
  const ClearingAnswer a = solver_->Solve(present_, states, stop);
  if (a.verdict == Clearability::Clearable) {
    plan_ = a.plan;
    Learn(Winnability::Winnable);
  } else if (a.verdict == Clearability::Unclearable) {
    Learn(Winnability::Unwinnable);
  }
  return a.states;
}

}  // namespace tw
