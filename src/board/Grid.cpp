/*
 * Builds one lattice of tiles for a layer and then switches, resets and queries them. SetType has
 * to come first and run once per grid: it appends the tiles row by row, and TileAt later finds
 * them by that order. The tiles are added as children of the grid, while the tiles list holds
 * plain pointers to them for the other methods to walk. Some queries also ask whether the grid and
 * its layer are on, others look at the tile's own state alone.
 */
#include "board/Grid.h"

#include <algorithm>
#include <string>

namespace tw {

void Grid::SetType(int type, float startX, float startZ, int countAcross, int countDown, const Tile& tileTemplate,
                   int firstSortingOrder, int layerIndex, BoardOccupancy* index) {
  gridType = type;
  int across = countAcross, down = countDown;
  float x0 = startX, z0 = startZ;
  // The shifted lattices lose one row or column along the axis they are shifted on.
  if (type == 4 || type == 2) {
    // With 8 across and 6 down, type 4 gives 8 by 5, type 3 gives 7 by 6, and type 2, shifted on
    // both axes, gives 7 by 5. The half-tile shift puts these tiles over the seams of the
    // unshifted lattice.
    down -= 1;
    z0 -= Tile::height * 0.5f;
  }
  if (type == 3 || type == 2) {
    across -= 1;
    x0 += Tile::width * 0.5f;
  }
  // A count of 0 that lost a row is now -1; it has to become 0 before the cast to size_t below.
  rows_ = std::max(down, 0);
  cols_ = std::max(across, 0);
  tiles.reserve(tiles.size() + static_cast<size_t>(rows_) * cols_);
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < cols_; ++c) {
      Tile& tile = AddChild<Tile>("Tile" + std::to_string(r) + "_" + std::to_string(c));
      tile.CopyTemplate(tileTemplate);
      tile.localPosition = Vec3{x0 + c * Tile::width, 0, z0 - r * Tile::height};
      // Orders rise along each row and then downwards: from 100 with 6 columns, row 1 column 2
      // gets 100 + 6 + 2 + 1 = 109.
      tile.SetSortingOrder(firstSortingOrder + r * cols_ + c + 1);
      tile.PlaceOnBoard(TileCoord{layerIndex, type, r, c}, index);
      tiles.push_back(&tile);
    }
  }
}

// Here xPos is the row and yPos the column. With 6 columns, (1, 2) is index 8. Places outside the
// lattice give null.
Tile* Grid::TileAt(int xPos, int yPos) const {
  if (xPos < 0 || yPos < 0 || xPos >= rows_ || yPos >= cols_) return nullptr;
  const size_t i = static_cast<size_t>(xPos) * cols_ + yPos;
  return i < tiles.size() ? tiles[i] : nullptr;
}

// Returns how many tiles were switched on, 1 or 0, so a caller can add the results up.
int Grid::ImplementTiles(int xPos, int yPos, TileDelegate* receiver) {
  Tile* tile = TileAt(xPos, yPos);
  if (!tile) return 0;
  tile->isSelected = false;
  tile->SetActive(true);
  tile->callback = receiver;
  return 1;
}

void Grid::DisableAllTiles() {
  for (Tile* t : tiles) t->SetActive(false);
}

// Unlike Reset, this also takes the face away and switches the tile off.
void Grid::CleanUp() {
  for (Tile* t : tiles) {
    t->hasSprite = false;
    t->tileImage.sprite = 0;
    ResetTile(*t);
    t->SetActive(false);
  }
}

void Grid::Reset() {
  for (Tile* t : tiles) ResetTile(*t);
}

void Grid::ResetTile(Tile& tile) {
  tile.SetSelected(false);
  tile.isHit = false;
  tile.tileImage.color = Color::White();
  if (tile.tween.State()) tile.tween = TweenHandle{};
}

void Grid::JustViewTilesAction() {
  for (Tile* t : tiles) t->color = Color::White();
}

void Grid::RefreshTilesAction() {
  for (Tile* t : tiles) t->WhetherObjectOnDisturb();
}

// A tile counts as switched on when it, its grid and its layer are all on.
bool Grid::OnWithLayer() const { return ActiveSelf() && (!Parent() || Parent()->ActiveSelf()); }

// An empty list may mean that the grid or its layer is off, even if tiles in it are on themselves.
std::vector<Tile*> Grid::GetEnabledTiles() const {
  std::vector<Tile*> out;
  if (!OnWithLayer()) return out;
  for (Tile* t : tiles)
    if (t->ActiveSelf()) out.push_back(t);
  return out;
}

std::vector<Tile*> Grid::GetUnDisturbedCards() const {
  std::vector<Tile*> out;
  if (!OnWithLayer()) return out;
  for (Tile* t : tiles)
    if (t->ActiveSelf() && !t->isTile) out.push_back(t);
  return out;
}

namespace {

// One world coordinate of the switched-on tiles, folded into start by pick (the smaller or the larger).
template <class Axis, class Pick>
float FoldOnTiles(const std::vector<Tile*>& tiles, float start, Axis axis, Pick pick) {
  // Only the tile's own state is tested, so tiles of a hidden layer still count. If no tile is on,
  // start comes back unchanged.
  for (const Tile* t : tiles)
    if (t->ActiveSelf()) start = pick(start, axis(t->WorldPosition()));
  return start;
}
constexpr auto kX = [](Vec3 p) { return p.x; };
constexpr auto kZ = [](Vec3 p) { return p.z; };
constexpr auto kMin = [](float a, float b) { return std::min(a, b); };
constexpr auto kMax = [](float a, float b) { return std::max(a, b); };

}  // namespace

float Grid::GetLeftMostEnabledTileXPos() const { return FoldOnTiles(tiles, 1000, kX, kMin); }
float Grid::GetRightMostEnabledTileXPos() const { return FoldOnTiles(tiles, 0, kX, kMax); }
float Grid::GetBottomMostEnabledTileZPos() const { return FoldOnTiles(tiles, 1000, kZ, kMin); }
float Grid::GetTopMostEnabledTileZPos() const { return FoldOnTiles(tiles, -1000, kZ, kMax); }

ImageId Grid::GetSprite(int xPos, int yPos) const {
  const Tile* t = TileAt(xPos, yPos);
  return t ? t->tileImage.sprite : 0;
}

// Tiles that are switched off count too if they are still marked as selected.
bool Grid::IsPatternThere() const {
  return std::any_of(tiles.begin(), tiles.end(), [](const Tile* t) { return t->isSelected; });
}

std::vector<Tile*> Grid::AddSelectedTiles() const {
  std::vector<Tile*> out;
  for (Tile* t : tiles)
    if (t->isSelected) out.push_back(t);
  return out;
}

}  // namespace tw
