// The solver's table: random deals of 36 faces x 4 (n/4 faces for other sizes) on the classic turtle and on
// every shipped layout of at least 120 tiles; per board the share of clearable, unclearable and undecided
// deals under the state cap, and the thread CPU time per deal (mean, median, p99, max).
//   solver_table [--deals N] [--cap STATES] [--threads T] [--only NAME] [--turtle-only] [--min-tiles N]
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "SolverBoards.h"
#include "board/rules/ClearingSolver.h"
#include "platform/base/Random.h"

namespace {

// CPU time of the calling thread alone, so a worker's figure leaves out the time it waits for a
// core while others run.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// One board's line of the table. The three verdict counts add up to deals, and the times are
// milliseconds of CPU per deal.
struct Row {
  std::string name;
  int tiles = 0, deals = 0, clearable = 0, unclearable = 0, undecided = 0;
  double mean = 0, median = 0, p99 = 0, max = 0;
  long maxStates = 0;
};

// Deals are handed out through a shared counter, so a worker stuck on a hard deal doesn't hold up
// the rest. Each deal writes only its own slot in the presized vectors, which is why they need no
// lock; the totals are read after the join.
Row Measure(const tw::NamedBoard& board, int deals, long cap, int threads) {
  const int n = board.relations.Size();
  std::vector<double> ms(deals);
  std::vector<int> verdict(deals);
  std::vector<long> states(deals);
  std::atomic<int> next{0};
  auto work = [&] {
    for (int d; (d = next++) < deals;) {
      // The seed depends on the deal number only, so a deal's faces don't change with the thread
      // count or with which worker takes it.
      tw::Random random(0x5eed0000ull + static_cast<uint64_t>(d));
      std::vector<int> faces(n);
      // Four tiles to a face: with 144 tiles, i / 4 gives faces 0 to 35. The loop below then
      // shuffles them, swapping each place from the last down with one at or below it.
      for (int i = 0; i < n; ++i) faces[i] = i / 4;
      for (int i = n - 1; i > 0; --i) std::swap(faces[i], faces[random.Range(0, i + 1)]);
      // The clock covers building the solver as well as the search, but not the shuffle before it
      // or the plan check after it.
      const double t0 = ThreadSeconds();
      tw::ClearingSolver solver(board.relations, faces);
      const tw::ClearingAnswer a = solver.Solve(std::vector<char>(n, 1), cap);
      ms[d] = (ThreadSeconds() - t0) * 1000.0;
      verdict[d] = static_cast<int>(a.verdict);
      states[d] = a.states;
      if (std::getenv("SOLVER_TABLE_VERBOSE"))
        std::fprintf(stderr, "deal %d verdict %d states %ld ms %.2f\n", d, verdict[d], a.states, ms[d]);
      // A clearable verdict has to come with a plan that really empties the full board; one that
      // doesn't ends the whole run.
      if (a.verdict == tw::Clearability::Clearable && !solver.PlanClears(std::vector<char>(n, 1), a.plan)) {
        std::fprintf(stderr, "%s deal %d: plan does not clear\n", board.name.c_str(), d);
        std::abort();
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  Row r;
  r.name = board.name;
  r.tiles = n;
  r.deals = deals;
  for (int d = 0; d < deals; ++d) {
    // Relies on the numeric order of tw::Clearability: 0 counts as clearable, 1 as unclearable,
    // anything else as undecided.
    if (verdict[d] == 0) ++r.clearable;
    else if (verdict[d] == 1) ++r.unclearable;
    else ++r.undecided;
    r.mean += ms[d] / deals;
    r.maxStates = std::max(r.maxStates, states[d]);
  }
  // Sorting breaks the match between ms and the deal numbers, so it comes after the loop above.
  // With 10000 deals the median is then ms[5000] and p99 is ms[9900].
  std::sort(ms.begin(), ms.end());
  r.median = ms[deals / 2];
  r.p99 = ms[std::min(deals - 1, static_cast<int>(deals * 0.99))];
  r.max = ms.back();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  int deals = 10000, threads = 4, minTiles = 120;
  long cap = 1000000;
  std::string only;
  bool turtleOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--deals" && i + 1 < argc) deals = std::atoi(argv[++i]);
    else if (a == "--cap" && i + 1 < argc) cap = std::atol(argv[++i]);
    else if (a == "--threads" && i + 1 < argc) threads = std::max(1, std::atoi(argv[++i]));
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else if (a == "--min-tiles" && i + 1 < argc) minTiles = std::atoi(argv[++i]);
    else if (a == "--turtle-only") turtleOnly = true;
  }
  std::vector<tw::NamedBoard> boards;
  boards.push_back({"turtle (classic rule)", tw::TurtleRelations()});
  if (!turtleOnly)
    for (auto& [name, tiles] : tw::ShippedLayouts(TILEWISE_ASSETS_DIR, static_cast<size_t>(minTiles)))
      boards.push_back({name, tw::RelationsOfCoords(tiles)});
  std::printf("| board | tiles | deals | clearable | unclearable | undecided | mean ms | median ms | p99 ms | max ms | max states |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  Row all;
  all.name = "all shipped";
  std::vector<Row> rows;
  for (const tw::NamedBoard& b : boards) {
    // Matches any part of the name, case included, and applies to the turtle too.
    if (!only.empty() && b.name.find(only) == std::string::npos) continue;
    const Row r = Measure(b, deals, cap, threads);
    std::printf("| %s | %d | %d | %.2f %% | %.2f %% | %d | %.2f | %.2f | %.2f | %.1f | %ld |\n", r.name.c_str(),
                r.tiles, r.deals, 100.0 * r.clearable / r.deals, 100.0 * r.unclearable / r.deals, r.undecided,
                r.mean, r.median, r.p99, r.max, r.maxStates);
    // Shows each row as soon as its board is done, even when the output goes to a file or pipe.
    std::fflush(stdout);
  }
  return 0;
}
