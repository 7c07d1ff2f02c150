/*
 * Passes requests on to the layer's grids in list order and joins the answers: tile lists are
 * appended one after another, and extents are folded into one number. Nothing is cached, so a
 * query reflects the slots as they are at the call. The grid pointers are used without a null
 * check, so the list must hold real grids.
 */
#include "board/Layer.h"

#include <algorithm>

namespace tw {

void Layer::CleanUp() {
  for (Grid* g : grids) g->CleanUp();
}

void Layer::Reset() {
  for (Grid* g : grids) g->Reset();
}

void Layer::DisableAllTiles() {
  for (Grid* g : grids) g->DisableAllTiles();
}

// An index outside the list, such as -1, matches no grid and so switches them all off.
void Layer::EnableGrid(int index) {
  for (size_t i = 0; i < grids.size(); ++i) grids[i]->SetActive(static_cast<int>(i) == index);
}

void Layer::RefreshTilesAction() {
  for (Grid* g : grids) g->RefreshTilesAction();
}

// Reads each object's own switch, not its parents', and keeps what out already holds.
void Layer::AppendSwitchedOnTiles(std::vector<Tile*>& out) const {
  if (!ActiveSelf()) return;
  for (const Grid* g : grids) {
    if (!g->ActiveSelf()) continue;
    for (Tile* t : g->tiles)
      if (t->ActiveSelf()) out.push_back(t);
  }
}

std::vector<Tile*> Layer::GetEnabledTiles2() const {
  std::vector<Tile*> out;
  AppendSwitchedOnTiles(out);
  return out;
}

// Unlike GetEnabledTiles2, this keeps only the tiles that the grids report as free.
std::vector<Tile*> Layer::GetEnabledTiles() const {
  std::vector<Tile*> out;
  if (!ActiveSelf()) return out;
  for (const Grid* g : grids) {
    std::vector<Tile*> part = g->GetUnDisturbedCards();
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

namespace {
// One extent of the grids' switched-on tiles, folded into start by pick (the smaller or the larger).
template <class Pick>
float FoldOnGrids(const std::vector<Grid*>& grids, float start, float (Grid::*extent)() const, Pick pick) {
  // A grid with no tiles on returns the start value itself, so it leaves the result unchanged.
  for (const Grid* g : grids) start = pick(start, (g->*extent)());
  return start;
}
constexpr auto kMin = [](float a, float b) { return std::min(a, b); };
constexpr auto kMax = [](float a, float b) { return std::max(a, b); };
}  // namespace

float Layer::GetLeftMostEnabledTileXPos() const {
  return FoldOnGrids(grids, 1000, &Grid::GetLeftMostEnabledTileXPos, kMin);
}
float Layer::GetRightMostEnabledTileXPos() const {
  // Starting from 0 means the result is never negative.
  return FoldOnGrids(grids, 0, &Grid::GetRightMostEnabledTileXPos, kMax);
}
float Layer::GetBottomMostEnabledTileZPos() const {
  return FoldOnGrids(grids, 1000, &Grid::GetBottomMostEnabledTileZPos, kMin);
}
float Layer::GetTopMostEnabledTileZPos() const {
  return FoldOnGrids(grids, -1000, &Grid::GetTopMostEnabledTileZPos, kMax);
}

ImageId Layer::GetSprite(int gridType, int xPos, int yPos) const {
  // Grid types count from 1, so type 3 reads grids[2]; a type outside the list gives image 0.
  if (gridType < 1 || gridType > static_cast<int>(grids.size())) return 0;
  return grids[gridType - 1]->GetSprite(xPos, yPos);
}

bool Layer::IsPatternDrawn() const {
  return std::any_of(grids.begin(), grids.end(), [](const Grid* g) { return g->IsPatternThere(); });
}

std::vector<Tile*> Layer::AddSelectedTiles() const {
  std::vector<Tile*> out;
  for (const Grid* g : grids) {
    std::vector<Tile*> part = g->AddSelectedTiles();
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace tw
