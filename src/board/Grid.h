#pragma once
// One of a layer's four lattices of tile slots; grids 2, 3 and 4 are shifted by half a tile so that tiles
// can sit between the cells of grid 1.
#include <vector>

#include "board/Tile.h"
#include "platform/SceneObject.h"

namespace tw {

class Grid : public SceneObject {
 public:
  explicit Grid(std::string name = "Grid") : SceneObject(std::move(name)) {}

  int gridType = 0;
  std::vector<Tile*> tiles;  // creation order: row by row from xPos 0, within a row by yPos from 0

  // Builds the grid's slots as copies of the template. The shared index keeps track of switched-on slots.
  void SetType(int type, float startX, float startZ, int countAcross, int countDown, const Tile& tileTemplate,
               int firstSortingOrder, int layerIndex, BoardOccupancy* index = nullptr);

  // Switches on the slot at (xPos, yPos) for a level; returns how many slots matched (0 or 1).
  int ImplementTiles(int xPos, int yPos, TileDelegate* receiver);
  void DisableAllTiles();
  void CleanUp();
  void Reset();
  void ResetTile(Tile& tile);
  void JustViewTilesAction();
  void RefreshTilesAction();

  // Queries, in slot order: the switched-on tiles (nothing while the grid or its layer is off), and the
  // free ones among them.
  std::vector<Tile*> GetEnabledTiles() const;
  std::vector<Tile*> GetUnDisturbedCards() const;
  // The extents of the switched-on tiles where they are now.
  float GetLeftMostEnabledTileXPos() const;    // 1000 when none
  float GetRightMostEnabledTileXPos() const;   // starts from 0
  float GetBottomMostEnabledTileZPos() const;  // 1000 when none
  float GetTopMostEnabledTileZPos() const;     // -1000 when none
  ImageId GetSprite(int xPos, int yPos) const;
  // Whether any slot shows selected, and those slots.
  bool IsPatternThere() const;
  std::vector<Tile*> AddSelectedTiles() const;

  // The slot at (xPos, yPos), or nullptr when outside the grid.
  Tile* TileAt(int xPos, int yPos) const;
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }

 private:
  bool OnWithLayer() const;
  int rows_ = 0, cols_ = 0;
};

}  // namespace tw
