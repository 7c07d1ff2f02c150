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

void Layer::EnableGrid(int index) {
  for (size_t i = 0; i < grids.size(); ++i) grids[i]->SetActive(static_cast<int>(i) == index);
}

void Layer::RefreshTilesAction() {
  for (Grid* g : grids) g->RefreshTilesAction();
}

void Layer::AppendEnabledTiles(std::vector<Tile*>& out) const {
  if (!ActiveSelf()) return;
  for (const Grid* g : grids) {
    if (!g->ActiveSelf()) continue;
    for (Tile* t : g->tiles)
      if (t->ActiveSelf()) out.push_back(t);
  }
}

std::vector<Tile*> Layer::GetEnabledTiles2() const {
  std::vector<Tile*> out;
  AppendEnabledTiles(out);
  return out;
}

std::vector<Tile*> Layer::GetEnabledTiles() const {
  std::vector<Tile*> out;
  if (!ActiveSelf()) return out;
  for (const Grid* g : grids) {
    std::vector<Tile*> part = g->GetUnDisturbedCards();
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

float Layer::GetLeftMostEnabledTileXPos() const {
  float v = 1000;
  for (const Grid* g : grids) v = std::min(v, g->GetLeftMostEnabledTileXPos());
  return v;
}

float Layer::GetRightMostEnabledTileXPos() const {
  float v = 0;
  for (const Grid* g : grids) v = std::max(v, g->GetRightMostEnabledTileXPos());
  return v;
}

float Layer::GetBottomMostEnabledTileZPos() const {
  float v = 1000;
  for (const Grid* g : grids) v = std::min(v, g->GetBottomMostEnabledTileZPos());
  return v;
}

float Layer::GetTopMostEnabledTileZPos() const {
  float v = -1000;
  for (const Grid* g : grids) v = std::max(v, g->GetTopMostEnabledTileZPos());
  return v;
}

ImageId Layer::GetSprite(int gridType, int xPos, int yPos) const {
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
