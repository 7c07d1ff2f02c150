/*
 * Checks a tile list with integer lattice comparisons and gathers every finding as text instead of
 * stopping at the first. LayoutProblems sets invalid slots aside before TilesOverlap and RestsOn
 * see the rest.
 */
#include "board/rules/LayoutChecks.h"

#include <cstdlib>

namespace tw {
namespace {

std::string Name(const TileCoord& t) {
  return "(layer " + std::to_string(t.layer) + ", grid " + std::to_string(t.grid) + ", row " +
         std::to_string(t.xPos) + ", column " + std::to_string(t.yPos) + ")";
}

}  // namespace

// On the half-tile lattice a footprint spans two cells each way, so the tests are exact integers.
bool TilesOverlap(const TileCoord& a, const TileCoord& b) {
  return a.layer == b.layer && std::abs(LatticeX(a) - LatticeX(b)) < 2 &&
         std::abs(LatticeZ(a) - LatticeZ(b)) < 2;
}

bool RestsOn(const TileCoord& t, const TileCoord& below) {
  // Columns 10 and 11 count as resting, 10 and 12 do not.
  return below.layer == t.layer - 1 && std::abs(LatticeX(t) - LatticeX(below)) <= 1 &&
         std::abs(LatticeZ(t) - LatticeZ(below)) <= 1;
}

std::vector<std::string> LayoutProblems(const std::vector<TileCoord>& tiles) {
  std::vector<std::string> problems;
  std::vector<TileCoord> valid;
  for (const TileCoord& t : tiles) {
    if (IsValidCoord(t))
      valid.push_back(t);
    else
      problems.push_back("no such slot " + Name(t));
  }
  for (size_t i = 0; i < valid.size(); ++i) {
    // Starting at i + 1 reports each pair once. Equality is tested first because a tile listed
    // twice also overlaps itself.
    for (size_t j = i + 1; j < valid.size(); ++j) {
      if (valid[i] == valid[j])
        problems.push_back("listed twice " + Name(valid[i]));
      else if (TilesOverlap(valid[i], valid[j]))
        problems.push_back("overlap " + Name(valid[i]) + " " + Name(valid[j]));
    }
    if (valid[i].layer == 0) continue;
    bool rests = false;
    // Only valid tiles give support, so a tile over an invalid record is reported as well.
    for (const TileCoord& b : valid) rests = rests || RestsOn(valid[i], b);
    if (!rests) problems.push_back("nothing below " + Name(valid[i]));
  }
  return problems;
}

}  // namespace tw
