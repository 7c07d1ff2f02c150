// The still-winnable answer's work per frame: 10 games on every shipped level, each played by a player who
// takes a random free pair of one face (faces drawn for the solution's labels from a 20-face window, as the
// game deals), with the answer worked out as the game does it, at most WinnabilityTracker::kStatesPerFrame
// solver states a frame. Prints per category the most solver time in one frame and how many frames the answer
// took after a move (99.9th percentile; 15 frames are 250 ms at 60 frames a second), the share over 15 frames,
// and the boards still open after 600.
//   solver_frames [--games N] [--only CATEGORY]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SolverBoards.h"
#include "board/WinnabilityTracker.h"
#include "board/rules/FreeTileRule.h"
#include "board/rules/SolutionText.h"
#include "board/rules/WinnabilityWatch.h"
#include "platform/base/Random.h"

namespace {

double ThreadMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

// A board still open after this many frames (10 s) counts as unanswered and play goes on.
constexpr int kGiveUpFrames = 600;

struct Figures {
  double maxFrameMs = 0;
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
    f.maxFrameMs = std::max(f.maxFrameMs, ThreadMs() - t0);
    auto settle = [&] {
      int frames = 0;
      while (watch.Verdict() == tw::Winnability::Unknown && frames < kGiveUpFrames) {
        const double s = ThreadMs();
        watch.Step(tw::WinnabilityTracker::kStatesPerFrame);
        f.maxFrameMs = std::max(f.maxFrameMs, ThreadMs() - s);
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
      f.maxFrameMs = std::max(f.maxFrameMs, ThreadMs() - t0);
      ++f.moves;
      settle();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  int games = 10;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--games" && i + 1 < argc) games = std::atoi(argv[++i]);
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
  }
  namespace fs = std::filesystem;
  const fs::path root = fs::path(TILEWISE_ASSETS_DIR) / "Categories";
  std::vector<std::string> categories;
  for (const auto& e : fs::directory_iterator(root))
    if (e.is_directory()) categories.push_back(e.path().filename().string());
  std::sort(categories.begin(), categories.end());
  std::printf("| category | games | boards | answered with no search | max solver ms in a frame | frames to answer p99.9 | over 15 frames | open after 600 |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  std::fflush(stdout);
  Figures all;
  for (const std::string& c : categories) {
    if (!only.empty() && c != only) continue;
    Figures f;
    for (int n = 1; n <= 25; ++n) {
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
      PlayLevel(tiles, labels, games, static_cast<uint64_t>(n) * 131 + c.size(), f);
    }
    std::vector<int> frames = f.framesToAnswer;
    std::sort(frames.begin(), frames.end());
    const int p999 = frames.empty() ? 0 : frames[std::min(frames.size() - 1, static_cast<size_t>(frames.size() * 0.999))];
    std::printf("| %s | %d | %zu | %.1f %% | %.2f | %d | %.2f %% | %ld |\n", c.c_str(), 25 * games,
                f.framesToAnswer.size(), 100.0 * f.answeredAtOnce / std::max<size_t>(1, f.framesToAnswer.size()),
                f.maxFrameMs, p999, 100.0 * f.late / std::max<size_t>(1, f.framesToAnswer.size()), f.unanswered);
    std::fflush(stdout);
    all.maxFrameMs = std::max(all.maxFrameMs, f.maxFrameMs);
    all.framesToAnswer.insert(all.framesToAnswer.end(), f.framesToAnswer.begin(), f.framesToAnswer.end());
    all.moves += f.moves;
    all.answeredAtOnce += f.answeredAtOnce;
    all.late += f.late;
    all.unanswered += f.unanswered;
  }
  std::sort(all.framesToAnswer.begin(), all.framesToAnswer.end());
  if (!all.framesToAnswer.empty())
    std::printf("| all | | %zu | %.1f %% | %.2f | %d | %.2f %% | %ld |\n", all.framesToAnswer.size(),
                100.0 * all.answeredAtOnce / all.framesToAnswer.size(), all.maxFrameMs,
                all.framesToAnswer[std::min(all.framesToAnswer.size() - 1, static_cast<size_t>(all.framesToAnswer.size() * 0.999))],
                100.0 * all.late / all.framesToAnswer.size(), all.unanswered);
  return 0;
}
