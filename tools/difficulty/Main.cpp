// tw_difficulty: how hard the shipped levels play, measured with the clearing solver, and whether each
// category gets harder from its first third to its last. Reads the levels' solution files (tile places and
// labels); every game deals each label a random face out of a 20-face window, as the game does. Fixed seeds
// and state caps (no clock), so two runs give the same report. Run from the repository root, it writes
// tools/difficulty/report.txt unless --report says otherwise.
//   tw_difficulty [--assets DIR] [--report FILE] [--games N] [--only CATEGORY] [--threads N] [--check]
// With --check the exit status is 3 when some category is not harder in its last third.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/rules/ClearingSolver.h"
#include "board/rules/SolutionText.h"
#include "board/rules/TileRelations.h"
#include "board/rules/WinnabilityWatch.h"
#include "platform/base/Random.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 25;
constexpr int kFaceWindow = 20;
// Solver states one position may take; a position still open after that counts as neither winnable nor lost.
constexpr long kStatesPerPosition = 200000;

struct Level {
  std::vector<tw::TileCoord> tiles;
  std::vector<int> labels;
};

struct Measures {
  int tiles = 0, games = 0;
  double branching = 0;  // free matching pairs per position of random play
  double forced = 0;     // share of a winning play's positions with exactly one pair that keeps it winnable
  double lossPerMove = 0;  // share of random moves from a winnable board that leave it unwinnable
  double randomDeadEnd = 0;  // share of random games that end with tiles left
  double greedyClear = 0;    // share of games the first-free-pair player clears
  long open = 0;             // positions the state cap left open
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<int> DealFaces(const std::vector<int>& labels, tw::Random& random) {
  std::map<int, int> faceOf;
  std::vector<int> faces(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) {
    auto it = faceOf.find(labels[i]);
    if (it == faceOf.end()) it = faceOf.emplace(labels[i], random.Range(0, kFaceWindow)).first;
    faces[i] = it->second;
  }
  return faces;
}

// The free pairs of one face among the tiles present, in board order.
std::vector<std::pair<int, int>> FreePairs(const tw::TileRelations& rel, const std::vector<int>& faces,
                                           const std::vector<char>& present) {
  std::vector<int> free;
  for (int t = 0; t < rel.Size(); ++t)
    if (present[t] && rel.IsFree(t, present)) free.push_back(t);
  std::vector<std::pair<int, int>> pairs;
  for (size_t i = 0; i < free.size(); ++i)
    for (size_t j = i + 1; j < free.size(); ++j)
      if (faces[free[i]] == faces[free[j]]) pairs.emplace_back(free[i], free[j]);
  return pairs;
}

bool Empty(const std::vector<char>& present) { return std::find(present.begin(), present.end(), 1) == present.end(); }

Measures Measure(const Level& level, int games, uint64_t seed) {
  Measures m;
  const int n = static_cast<int>(level.tiles.size());
  m.tiles = n;
  m.games = games;
  const tw::TileRelations rel = tw::RelationsOfCoords(level.tiles);
  long positions = 0, pairsSeen = 0, winnableMoves = 0, losingMoves = 0, planPositions = 0, forcedPositions = 0;
  int deadEnds = 0, greedyClears = 0;
  for (int g = 0; g < games; ++g) {
    tw::Random random(seed * 1000003ull + static_cast<uint64_t>(g));
    const std::vector<int> faces = DealFaces(level.labels, random);

    // The player who takes the first free pair in board order.
    std::vector<char> present(n, 1);
    for (auto pairs = FreePairs(rel, faces, present); !pairs.empty(); pairs = FreePairs(rel, faces, present))
      present[pairs[0].first] = present[pairs[0].second] = 0;
    greedyClears += Empty(present);

    // A random player, with the solver's answer after every move while the board is still winnable.
    tw::WinnabilityWatch watch;
    present.assign(n, 1);
    watch.Start(rel, faces, present);
    watch.Step(kStatesPerPosition);
    for (;;) {
      const auto pairs = FreePairs(rel, faces, present);
      if (pairs.empty()) break;
      ++positions;
      pairsSeen += static_cast<long>(pairs.size());
      const auto [a, b] = pairs[random.Range(0, static_cast<int>(pairs.size()))];
      const bool wasWinnable = watch.Verdict() == tw::Winnability::Winnable;
      present[a] = present[b] = 0;
      watch.Taken(a, b);
      if (!wasWinnable) continue;
      watch.Step(kStatesPerPosition);
      ++winnableMoves;
      if (watch.Verdict() == tw::Winnability::Unwinnable) ++losingMoves;
      if (watch.Verdict() == tw::Winnability::Unknown) ++m.open;
    }
    deadEnds += !Empty(present);

    // A winning play (the solver's plan), and at each of its positions the pairs that keep the board winnable.
    tw::ClearingSolver solver(rel, faces);
    present.assign(n, 1);
    tw::ClearingAnswer answer = solver.Solve(present, kStatesPerPosition);
    while (answer.verdict == tw::Clearability::Clearable && !answer.plan.empty()) {
      int keeping = 0;
      for (const auto& [a, b] : FreePairs(rel, faces, present)) {
        std::vector<char> next = present;
        next[a] = next[b] = 0;
        const tw::Clearability v = solver.Solve(next, kStatesPerPosition).verdict;
        keeping += v != tw::Clearability::Unclearable;
        m.open += v == tw::Clearability::Undecided;
      }
      ++planPositions;
      forcedPositions += keeping == 1;
      const auto [a, b] = answer.plan.front();
      present[a] = present[b] = 0;
      if (Empty(present)) break;
      answer = solver.Solve(present, kStatesPerPosition);
    }
  }
  m.branching = positions ? static_cast<double>(pairsSeen) / positions : 0;
  m.forced = planPositions ? static_cast<double>(forcedPositions) / planPositions : 0;
  m.lossPerMove = winnableMoves ? static_cast<double>(losingMoves) / winnableMoves : 0;
  m.randomDeadEnd = static_cast<double>(deadEnds) / games;
  m.greedyClear = static_cast<double>(greedyClears) / games;
  return m;
}

std::string Fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string Pad(const std::string& s, size_t width) {
  return s.size() >= width ? s + " " : s + std::string(width - s.size(), ' ');
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = "assets", reportPath, only;
  int games = 20;
  bool check = false;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--assets" && i + 1 < argc) assets = argv[++i];
    else if (a == "--report" && i + 1 < argc) reportPath = argv[++i];
    else if (a == "--games" && i + 1 < argc) games = std::max(1, std::atoi(argv[++i]));
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else if (a == "--check") check = true;
    else if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    else {
      std::cerr << "usage: tw_difficulty [--assets DIR] [--report FILE] [--games N] [--only CATEGORY] [--threads N] [--check]\n";
      return 2;
    }
  }
  if (reportPath.empty() && only.empty() && fs::is_directory("tools/difficulty")) reportPath = "tools/difficulty/report.txt";
  const fs::path root = fs::path(assets) / "Categories";
  if (!fs::is_directory(root)) {
    std::cerr << "tw_difficulty: no folder " << root.string() << "\n";
    return 1;
  }
  std::vector<std::string> categories;
  for (const auto& e : fs::directory_iterator(root))
    if (e.is_directory() && (only.empty() || e.path().filename() == only))
      categories.push_back(e.path().filename().string());
  std::sort(categories.begin(), categories.end());
  if (categories.empty()) {
    std::cerr << "tw_difficulty: no category " << only << "\n";
    return 2;
  }

  // Every level of every category, read up front; a missing or unreadable file is an error, not a gap.
  std::vector<std::vector<Level>> levels(categories.size(), std::vector<Level>(kLevels));
  for (size_t c = 0; c < categories.size(); ++c)
    for (int l = 0; l < kLevels; ++l) {
      const fs::path file = root / categories[c] / "Solution" / (categories[c] + "_" + std::to_string(l + 1) + "_0.txt");
      std::string problem;
      const tw::SolutionRecords records = tw::SolutionFromJson(ReadFile(file), &problem);
      if (records.tileinfos.empty() || !problem.empty()) {
        std::cerr << "tw_difficulty: " << file.string() << ": " << (problem.empty() ? "no tiles" : problem) << "\n";
        return 1;
      }
      std::map<std::string, int> ids;
      for (const tw::SolutionTileInfo& r : records.tileinfos) {
        levels[c][l].tiles.push_back({r.layerIndex, r.gridType, r.xPos, r.yPos});
        levels[c][l].labels.push_back(ids.emplace(r.spriteName, static_cast<int>(ids.size())).first->second);
      }
    }

  std::vector<std::vector<Measures>> results(categories.size(), std::vector<Measures>(kLevels));
  std::atomic<size_t> next{0};
  const size_t jobs = categories.size() * kLevels;
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < threads; ++w)
    pool.emplace_back([&] {
      for (size_t j; (j = next++) < jobs;) {
        const size_t c = j / kLevels, l = j % kLevels;
        results[c][l] = Measure(levels[c][l], games, 0xd1ffull + j);
      }
    });
  for (std::thread& t : pool) t.join();

  std::string s =
      "Level difficulty from the clearing solver, measured by tw_difficulty on the shipped levels.\n" +
      std::to_string(games) + " games a level; each label of the solution gets a random face out of a " +
      std::to_string(kFaceWindow) + "-face window, as in the game.\n"
      "pairs  = free matching pairs per position, random play\n"
      "forced = share of the positions of a winning play where exactly one pair keeps the board winnable\n"
      "loss   = share of random moves that turn a winnable board unwinnable\n"
      "dead   = share of random games that end at a dead end\n"
      "greedy = share of games cleared by a player who takes the first free pair in board order\n"
      "open   = positions the solver left undecided (" + std::to_string(kStatesPerPosition) + " states each)\n"
      "ramp: levels 18-25 against levels 1-8; harder means more loss per move. (Bigger boards offer more pairs\n"
      "and fewer forced positions, so by those two alone the last levels would look easier.)\n\n";
  int flat = 0;
  for (size_t c = 0; c < categories.size(); ++c) {
    s += categories[c] + "\n  level tiles pairs  forced loss   dead   greedy open\n";
    double first[5] = {}, last[5] = {};
    for (int l = 0; l < kLevels; ++l) {
      const Measures& m = results[c][l];
      const double v[5] = {m.branching, m.forced, m.lossPerMove, m.randomDeadEnd, m.greedyClear};
      s += "  " + Pad(std::to_string(l + 1), 6) + Pad(std::to_string(m.tiles), 6) + Pad(Fixed(v[0], 2), 7) +
           Pad(Fixed(v[1], 3), 7) + Pad(Fixed(v[2], 3), 7) + Pad(Fixed(v[3], 2), 7) + Pad(Fixed(v[4], 2), 7) +
           std::to_string(m.open) + "\n";
      for (int k = 0; k < 5; ++k) {
        if (l < 8) first[k] += v[k] / 8;
        if (l >= 17) last[k] += v[k] / 8;
      }
    }
    const bool harder = last[2] > first[2];
    flat += !harder;
    s += "  levels 1-8:   " + Pad(Fixed(first[0], 2), 7) + Pad(Fixed(first[1], 3), 7) + Pad(Fixed(first[2], 3), 7) +
         Pad(Fixed(first[3], 2), 7) + Fixed(first[4], 2) + "\n";
    s += "  levels 18-25: " + Pad(Fixed(last[0], 2), 7) + Pad(Fixed(last[1], 3), 7) + Pad(Fixed(last[2], 3), 7) +
         Pad(Fixed(last[3], 2), 7) + Fixed(last[4], 2) + "\n";
    s += std::string("  ramp: ") + (harder ? "harder" : "NOT harder") + " in the last third\n\n";
  }
  s += "ramp: " + std::to_string(categories.size() - flat) + " of " + std::to_string(categories.size()) +
       " categories harder in the last third\n";
  if (reportPath.empty()) {
    std::cout << s;
  } else {
    std::ofstream out(reportPath, std::ios::binary);
    out << s;
    if (!out) {
      std::cerr << "tw_difficulty: cannot write " << reportPath << "\n";
      return 1;
    }
    std::cout << "tw_difficulty: " << categories.size() << " categories, report " << reportPath << "\n";
  }
  return check && flat > 0 ? 3 : 0;
}
