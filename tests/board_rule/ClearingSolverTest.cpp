// The solver against a plain search over every set of tiles, on small boards with every face assignment
// (up to 10 tiles) or many random ones (up to 16).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "board/rules/ClearingSolver.h"
#include "board/rules/FreeTileRule.h"
#include "board/rules/TileBits.h"
#include "board/rules/TileRelations.h"
#include "platform/base/Random.h"

namespace tw {
namespace {

// Whether the tiles of `left` (a bit set) can be cleared, trying every free pair of one face.
bool ReferenceClears(const TileRelations& rel, const std::vector<int>& faces, uint32_t left,
                     std::unordered_map<uint32_t, bool>& memo) {
  if (left == 0) return true;
  if (auto it = memo.find(left); it != memo.end()) return it->second;
  const int n = rel.Size();
  std::vector<char> present(n);
  for (int i = 0; i < n; ++i) present[i] = (left >> i) & 1;
  std::vector<int> free;
  for (int i = 0; i < n; ++i)
    if (present[i] && rel.IsFree(i, present)) free.push_back(i);
  bool ok = false;
  for (size_t a = 0; a < free.size() && !ok; ++a)
    for (size_t b = a + 1; b < free.size() && !ok; ++b)
      if (faces[free[a]] == faces[free[b]])
        ok = ReferenceClears(rel, faces, left & ~(1u << free[a]) & ~(1u << free[b]), memo);
  memo[left] = ok;
  return ok;
}

// Every assignment of faces in which each face has an even number of tiles (at most six), faces numbered in
// order of first use.
void ForEachEvenAssignment(int n, const std::function<void(const std::vector<int>&)>& visit) {
  std::vector<int> faces(n), count(n + 1, 0);
  std::function<void(int, int)> place = [&](int i, int used) {
    if (i == n) {
      for (int f = 0; f < used; ++f)
        if (count[f] % 2) return;
      visit(faces);
      return;
    }
    // Prune: the faces still odd need at least that many tiles.
    int odd = 0;
    for (int f = 0; f < used; ++f) odd += count[f] % 2;
    if (odd > n - i) return;
    for (int f = 0; f <= used && f < n; ++f) {
      if (count[f] == 6) continue;
      faces[i] = f;
      ++count[f];
      place(i + 1, std::max(used, f + 1));
      --count[f];
    }
  };
  place(0, 0);
}

// A random small board of the game's slots: a few rows of grids 1 and 2 (half a tile apart, so sideways
// rows meet two tiles), up to three layers.
std::vector<TileCoord> RandomBoard(int n, Random& random) {
  std::vector<TileCoord> tiles;
  BoardOccupancy occ;
  while (static_cast<int>(tiles.size()) < n) {
    const int grid = random.Range(0, 3) == 0 ? 2 : 1;
    const TileCoord t{random.Range(0, 3), grid, 2 + random.Range(0, 3), 2 + random.Range(0, 4)};
    bool clash = false;
    for (const TileCoord& u : tiles) {
      const bool sameLayer = u.layer == t.layer;
      // No two tiles of one layer on overlapping footprints.
      clash = clash || (sameLayer && std::abs(LatticeX(u) - LatticeX(t)) < 2 && std::abs(LatticeZ(u) - LatticeZ(t)) < 2);
    }
    if (!clash) tiles.push_back(t);
  }
  return tiles;
}

// Returns the reference's verdict.
bool ExpectAgrees(const TileRelations& rel, const std::vector<int>& faces, const std::string& what) {
  std::unordered_map<uint32_t, bool> memo;
  const int n = rel.Size();
  const bool expected = ReferenceClears(rel, faces, (n == 32 ? ~0u : (1u << n) - 1), memo);
  ClearingSolver solver(rel, faces);
  const std::vector<char> all(n, 1);
  const ClearingAnswer a = solver.Solve(all, 1000000);
  EXPECT_NE(a.verdict, Clearability::Undecided) << what;
  EXPECT_EQ(a.verdict == Clearability::Clearable, expected) << what;
  if (expected) {
    EXPECT_TRUE(solver.PlanClears(all, a.plan)) << what;
  }
  return expected;
}

std::string Describe(const std::vector<TileCoord>& tiles, const std::vector<int>& faces) {
  std::string s;
  for (size_t i = 0; i < tiles.size(); ++i)
    s += "{" + std::to_string(tiles[i].layer) + "," + std::to_string(tiles[i].grid) + "," +
         std::to_string(tiles[i].xPos) + "," + std::to_string(tiles[i].yPos) + "}=" + std::to_string(faces[i]) + " ";
  return s;
}

TEST(ClearingSolver, AgreesWithThePlainSearchOnEveryAssignmentOfSmallBoards) {
  Random random(17);
  int verdicts[2] = {0, 0};
  for (int board = 0; board < 24 && !HasFailure(); ++board) {
    const int n = 6 + 2 * (board % 3);  // 6, 8 and 10 tiles
    const std::vector<TileCoord> tiles = RandomBoard(n, random);
    const TileRelations rel = RelationsOfCoords(tiles);
    ForEachEvenAssignment(n, [&](const std::vector<int>& faces) {
      if (!HasFailure()) ++verdicts[ExpectAgrees(rel, faces, Describe(tiles, faces))];
    });
  }
  // Both answers were asked for many times.
  EXPECT_GT(verdicts[0], 1000);
  EXPECT_GT(verdicts[1], 1000);
}

TEST(ClearingSolver, AgreesWithThePlainSearchOnRandomDealsOfSixteenTiles) {
  Random random(29);
  for (int board = 0; board < 60; ++board) {
    const int n = 12 + 2 * (board % 3);  // 12, 14 and 16 tiles
    const std::vector<TileCoord> tiles = RandomBoard(n, random);
    const TileRelations rel = RelationsOfCoords(tiles);
    for (int deal = 0; deal < 40; ++deal) {
      std::vector<int> faces(n);
      const int perFace = deal % 2 ? 2 : 4;
      for (int i = 0; i < n; ++i) faces[i] = i / perFace;
      for (int i = n - 1; i > 0; --i) std::swap(faces[i], faces[random.Range(0, i + 1)]);
      ExpectAgrees(rel, faces, Describe(tiles, faces));
      if (HasFailure()) return;
    }
  }
}

TEST(ClearingSolver, RemembersHopelessSetsAcrossQuestions) {
  // Two stacks of two with crossed faces: each face lies under the other's partner.
  const std::vector<TileCoord> tiles = {{0, 1, 2, 2}, {1, 1, 2, 2}, {0, 1, 6, 6}, {1, 1, 6, 6}};
  ClearingSolver solver(RelationsOfCoords(tiles), {0, 1, 1, 0});
  EXPECT_EQ(solver.Solve({1, 1, 1, 1}, 1000).verdict, Clearability::Unclearable);
  EXPECT_GT(solver.RememberedStates(), 0);
  // A question cut short says so instead of guessing.
  ClearingSolver fresh(RelationsOfCoords(tiles), {0, 1, 0, 1});
  EXPECT_EQ(fresh.Solve({1, 1, 1, 1}, 0).verdict, Clearability::Undecided);
  EXPECT_EQ(fresh.Solve({1, 1, 1, 1}, 100).verdict, Clearability::Clearable);
}

// A stop that is due at once ends the search within a few states, undecided; asked again without one, the
// same solver answers.
TEST(ClearingSolver, AStopEndsTheSearchEarly) {
  struct AlwaysDue final : SearchStop {
    bool Due() override { return true; }
  } stop;
  Random random(7);
  std::vector<TileCoord> tiles;
  for (int x = 0; x < 12; ++x)
    for (int z = 0; z < 3; ++z) tiles.push_back({z, 1, 2 + 2 * x, 4});  // one row of stacks of three
  std::vector<int> faces(tiles.size());
  for (size_t i = 0; i < faces.size(); ++i) faces[i] = static_cast<int>(i / 4);
  for (size_t i = faces.size() - 1; i > 0; --i) std::swap(faces[i], faces[random.Range(0, static_cast<int>(i) + 1)]);
  ClearingSolver solver(RelationsOfCoords(tiles), faces);
  const std::vector<char> all(tiles.size(), 1);
  const ClearingAnswer cut = solver.Solve(all, 1000000, &stop);
  EXPECT_EQ(cut.verdict, Clearability::Undecided);
  EXPECT_LE(cut.states, 8);
  EXPECT_NE(solver.Solve(all, 1000000).verdict, Clearability::Undecided);
}

// The remembered sets grow a little at a time (entries move from the old table as new ones come): none is
// lost or made up on the way, over several growths and after a clear.
TEST(TileBitsSet, KeepsEveryEntryWhileItGrows) {
  TileBitsSet<2> set;
  Random random(3);
  std::vector<TileBits<2>> in, out;
  for (int i = 0; i < 40000; ++i) {
    TileBits<2> k;
    for (int b = 0; b < 24; ++b) k.Set(random.Range(0, 128));
    (i % 4 == 3 ? out : in).push_back(k);
  }
  for (size_t i = 0; i < in.size(); ++i) {
    set.Insert(in[i]);
    set.Insert(in[i / 2]);  // again: no second entry
    if (i % 997 == 0) {
      for (size_t j = 0; j <= i; ++j) ASSERT_TRUE(set.Contains(in[j])) << j << " after " << i;
    }
  }
  auto less = [](const TileBits<2>& a, const TileBits<2>& b) { return a.w < b.w; };
  std::vector<TileBits<2>> sorted = in;
  std::sort(sorted.begin(), sorted.end(), less);
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(set.Size(), sorted.size());
  for (const auto& k : in) EXPECT_TRUE(set.Contains(k));
  for (const auto& k : out) {
    EXPECT_EQ(set.Contains(k), std::binary_search(sorted.begin(), sorted.end(), k, less));
  }
  set.Clear();
  EXPECT_EQ(set.Size(), 0u);
  EXPECT_FALSE(set.Contains(in[0]));
  set.Insert(in[0]);
  EXPECT_TRUE(set.Contains(in[0]));
}

}  // namespace
}  // namespace tw
