// The still-winnable answer's work per frame: 10 games on every shipped level, each played by a player who
// takes a random free pair of one face (faces drawn for the solution's labels from a 20-face window, as the
// game deals), with the answer worked out as the game does it: a slice of WinnabilityTracker::kSecondsPerFrame
// (and at most kStatesPerFrame states) a frame. Prints per category the most solver time in one frame (the
// search slices, the follow of a new deal and the plan check after a move, each in its own frame as in the
// game) and how many frames the answer took after a move (99.9th percentile; 15 frames are 250 ms at 60
// frames a second), the share over 15 frames, and the boards still open after 600. Threads play different
// levels; times are each thread's CPU time.
//   solver_frames [--games N] [--only CATEGORY] [--threads N]
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "SolverBoards.h"
#include "board/WinnabilityTracker.h"
#include "board/rules/FreeTileRule.h"
#include "board/rules/SearchTimeSlice.h"
#include "board/rules/SolutionText.h"
#include "board/rules/WinnabilityWatch.h"
#include "platform/base/Random.h"

namespace {

// This thread's CPU time in user mode only: the solver's own work, without the system's (page faults, which a
// loaded machine can make slow).
double ThreadUserMs() {
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return u.ru_utime.tv_sec * 1e3 + u.ru_utime.tv_usec * 1e-3;
}

double ThreadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

// A board still open after this many frames (10 s) counts as unanswered and play goes on.
constexpr int kGiveUpFrames = 600;

struct Figures {
  double maxFrameMs = 0, followMs = 0, moveMs = 0;  // search frames, the follow of a deal, the move's check
  double maxUserMs = 0;                               // the most user time of one search frame
  std::vector<double> frameMs;                        // every search frame
  std::vector<int> framesToAnswer;
  long moves = 0, answeredAtOnce = 0, late = 0, unanswered = 0;
};

void PlayLevel(const std::vector<tw::TileCoord>& tiles, const std::vector<int>& labels, int games, uint64_t seed,
               Figures& f) {
  const int n = static_cast<int>(tiles.size());
  for (int g = 0; g < games; ++g) {
    tw::Random random(seed * 7919 + static_cast<uint64_t>(g));
    std::map<int, int> faceOf;
    std::vector<int> faces(n);
    for (int i = 0; i < n; ++i) {
      if (!faceOf.count(labels[i])) faceOf[labels[i]] = random.Range(0, 20);
      faces[i] = faceOf[labels[i]];
    }
    tw::WinnabilityWatch watch;
    std::vector<char> present(n, 1);
    // A deal is followed in one frame: the relations of its tiles, then the solver.
    double t0 = ThreadMs();
    watch.Start(tw::RelationsOfCoords(tiles), faces, present);
    f.followMs = std::max(f.followMs, ThreadMs() - t0);
    auto settle = [&] {
      int frames = 0;
      while (watch.Verdict() == tw::Winnability::Unknown && frames < kGiveUpFrames) {
        const double s = ThreadMs(), su = ThreadUserMs();
        tw::SearchTimeSlice slice(tw::WinnabilityTracker::kSecondsPerFrame);
        watch.Step(tw::WinnabilityTracker::kStatesPerFrame, &slice);
        const double ms = ThreadMs() - s;
        f.maxUserMs = std::max(f.maxUserMs, ThreadUserMs() - su);
        f.maxFrameMs = std::max(f.maxFrameMs, ms);
        f.frameMs.push_back(ms);
        ++frames;
      }
      f.framesToAnswer.push_back(frames);
      if (frames >= 15) ++f.late;
      if (watch.Verdict() == tw::Winnability::Unknown) ++f.unanswered;
      if (frames == 0) ++f.answeredAtOnce;
    };
    settle();
    tw::BoardOccupancy occ;
    for (const tw::TileCoord& t : tiles) occ.Set(t, true);
    for (;;) {
      std::vector<std::pair<int, int>> pairs;
      for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
          if (present[a] && present[b] && faces[a] == faces[b] && !occ.IsBlocked(tiles[a]) && !occ.IsBlocked(tiles[b]))
            pairs.emplace_back(a, b);
      if (pairs.empty()) break;
      const auto [a, b] = pairs[random.Range(0, static_cast<int>(pairs.size()))];
      present[a] = present[b] = 0;
      occ.Set(tiles[a], false);
      occ.Set(tiles[b], false);
      t0 = ThreadMs();
      watch.Taken(a, b);
      f.moveMs = std::max(f.moveMs, ThreadMs() - t0);
      ++f.moves;
      settle();
    }
  }
}

void Merge(Figures& into, const Figures& f) {
  into.maxFrameMs = std::max(into.maxFrameMs, f.maxFrameMs);
  into.maxUserMs = std::max(into.maxUserMs, f.maxUserMs);
  into.followMs = std::max(into.followMs, f.followMs);
  into.moveMs = std::max(into.moveMs, f.moveMs);
  into.frameMs.insert(into.frameMs.end(), f.frameMs.begin(), f.frameMs.end());
  into.framesToAnswer.insert(into.framesToAnswer.end(), f.framesToAnswer.begin(), f.framesToAnswer.end());
  into.moves += f.moves;
  into.answeredAtOnce += f.answeredAtOnce;
  into.late += f.late;
  into.unanswered += f.unanswered;
}

template <class T>
T Percentile(std::vector<T> v, double q) {
  if (v.empty()) return T{};
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(v.size() * q))];
}

void PrintRow(const std::string& name, const std::string& games, const Figures& f) {
  const size_t boards = std::max<size_t>(1, f.framesToAnswer.size());
  std::printf("| %s | %s | %zu | %.1f %% | %.2f | %.2f | %.2f | %.2f | %.2f | %d | %.2f %% | %ld |\n", name.c_str(),
              games.c_str(), f.framesToAnswer.size(), 100.0 * f.answeredAtOnce / boards,
              Percentile(f.frameMs, 0.999), f.maxFrameMs, f.maxUserMs, f.followMs, f.moveMs, Percentile(f.framesToAnswer, 0.999),
              100.0 * f.late / boards, f.unanswered);
}

}  // namespace

int main(int argc, char** argv) {
  int games = 10;
  unsigned threads = 4;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--games" && i + 1 < argc) games = std::atoi(argv[++i]);
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
  }
  namespace fs = std::filesystem;
  const fs::path root = fs::path(TILEWISE_ASSETS_DIR) / "Categories";
  std::vector<std::string> categories;
  for (const auto& e : fs::directory_iterator(root))
    if (e.is_directory() && (only.empty() || e.path().filename() == only))
      categories.push_back(e.path().filename().string());
  std::sort(categories.begin(), categories.end());
  // One job a level; each category's figures gather its levels'.
  std::vector<std::vector<Figures>> figures(categories.size(), std::vector<Figures>(25));
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < threads; ++w)
    pool.emplace_back([&] {
      for (size_t j; (j = next++) < categories.size() * 25;) {
        const std::string& c = categories[j / 25];
        const int n = static_cast<int>(j % 25) + 1;
        const fs::path file = root / c / "Solution" / (c + "_" + std::to_string(n) + "_0.txt");
        if (!fs::exists(file)) continue;
        const tw::SolutionRecords records = tw::SolutionFromJson(tw::ReadWholeFile(file));
        std::vector<tw::TileCoord> tiles;
        std::vector<int> labels;
        std::map<std::string, int> ids;
        for (const tw::SolutionTileInfo& r : records.tileinfos) {
          tiles.push_back({r.layerIndex, r.gridType, r.xPos, r.yPos});
          labels.push_back(ids.emplace(r.spriteName, static_cast<int>(ids.size())).first->second);
        }
        PlayLevel(tiles, labels, games, static_cast<uint64_t>(n) * 131 + c.size(), figures[j / 25][n - 1]);
      }
    });
  for (std::thread& t : pool) t.join();
  std::printf("| category | games | boards | answered with no search | search ms a frame p99.9 | max | max user time | follow of a deal max | move check max | frames to answer p99.9 | over 15 frames | open after 600 |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  Figures all;
  for (size_t c = 0; c < categories.size(); ++c) {
    Figures f;
    for (const Figures& level : figures[c]) Merge(f, level);
    PrintRow(categories[c], std::to_string(25 * games), f);
    Merge(all, f);
  }
  PrintRow("all", std::to_string(25 * games * static_cast<int>(categories.size())), all);
  return 0;
}
